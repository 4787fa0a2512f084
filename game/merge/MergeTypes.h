#pragma once

// Makes the merge table's component and data asset types nameable from scene data. Safe to call
// more than once.
void RegisterMergeTypes();

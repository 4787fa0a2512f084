#pragma once

// Makes the runner's components, data assets and animation events nameable from scene data.
// Safe to call more than once.
void RegisterRunnerTypes();

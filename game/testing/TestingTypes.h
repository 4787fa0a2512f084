#pragma once

// Makes the test tools' and side prototypes' component types nameable from scene data. Safe to
// call more than once.
void RegisterTestingTypes();

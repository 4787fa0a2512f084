#pragma once

// Makes the creature components nameable from scene data, registers their clip events and
// installs the "AddMonling" debug option. Safe to call more than once.
void RegisterCreatureTypes();

#pragma once

// Makes the main-menu and end-of-run screens, the camera controller and the podium nameable from
// scene data. Safe to call more than once.
void RegisterMenuTypes();

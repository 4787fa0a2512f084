#pragma once

// Makes the game screens' component types (game-over screen, coin flight, in-game panel, coin
// counter, small views, debug options) nameable from scene data. Safe to call more than once.
void RegisterScreenTypes();

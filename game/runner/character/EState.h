#pragma once

// The character's states.
enum class EState : int { Idle = 0, Moving = 1, Damaged = 2 };

/*
 * Declares the one call that registers the gate types.
 */
#pragma once

void RegisterGateTypes();

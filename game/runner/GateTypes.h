/*
 * Declares the call that makes gate components and assets known.
 */
#pragma once

void RegisterGateTypes();

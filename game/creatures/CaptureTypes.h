/*
 * Declares the one call that registers the capture component types.
 */
#pragma once

void RegisterCaptureTypes();

#pragma once

namespace engine {

class World;

// Makes every engine component type and data asset type nameable from scene data. Safe to call
// more than once.
void RegisterEngineTypes();

// Lets the world's render and animation systems find materials and controllers among the data
// assets by name, and reads the sound clips, so that none is read from disk in the middle of play.
// Also makes the services play uses (haptics, damage numbers) up front.
void InstallAssetLoaders(World& world);

}  // namespace engine

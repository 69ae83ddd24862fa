#pragma once

#include "core/SceneRoute.h"

namespace engine {
class Scene;
}

// The screen of each route (the game data's back key, loadScene and chat
// inbox, and the screens the folders below open). Null for a route without
// a screen yet.
engine::Scene* createSceneForRoute(SceneRoute route);
// Hands the routes to the game data; done once at launch.
void installScreenRoutes();

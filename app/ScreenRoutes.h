#pragma once

#include "core/SceneRoute.h"

namespace engine {
class Scene;
}

// The screen of each route the game data opens (back key, loadScene, the
// chat inbox after a sign-in, the menus' buttons), made with the route's
// arguments. Null for a route without a screen yet.
engine::Scene* createSceneForRoute(SceneRoute route, const RouteArgs& args = RouteArgs());
// Hands the routes to the game data; done once at launch.
void installScreenRoutes();

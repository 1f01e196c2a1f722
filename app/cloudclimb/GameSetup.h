#pragma once
// What every start of the game shares, in the app and in tests that play the game as the app does: the
// type registration, the stand-in services as a player sees them, and the app's own objects of a run.
namespace eng {
class TypeRegistry;
class World;
} // namespace eng

class GameSetup {
public:
    // The engine's, the play's, the course viewer's (the map-editor scene needs them) and the demo scenes'.
    static void RegisterAllTypes(eng::TypeRegistry& registry);
    // Ads on screen, the leaderboard in the save store, and what would have been sent written to a log
    // file in the save folder. Once the world is current and the save folder set.
    static void UseServicesOnScreen();
    // The service overlay and the development keys, once the scene is loaded.
    static void AddAppObjects(eng::World& world);
};

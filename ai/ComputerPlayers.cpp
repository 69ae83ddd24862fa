/*
 * Fills the shared hooks with the functions that create computer seats, the advisor and the
 * assistant, so the table reaches them only through those hooks.
 */
#include "ai/ComputerPlayers.h"

#include "ai/AIPlayer.h"
#include "ai/AllAiManager.h"
#include "ai/PlayerAssistanceAI.h"
#include "table/TableHooks.h"

void installComputerPlayers() {
    ComputerPlayerHooks& hooks = computerPlayerHooks();
    // Captures nothing, so installing twice leaves equivalent hooks behind.
    hooks.makeSeat = [](GameMode mode, BotLevel level, PlayerProperties* record, int seatIndex,
                        engine::Node* tableNode, RoundResult* banners) -> VNPlayer* {
        return AIPlayer::create(mode, level, record, seatIndex, tableNode, banners);
    };
    hooks.makeAdvisor = &AllAiManager::attachToTable;
    hooks.makeAssistant = [](GameMode mode, PlayerProperties* record) -> SeatAssistant* {
        return PlayerAssistanceAI::create(mode, BotLevelIntermediate, record);
    };
}

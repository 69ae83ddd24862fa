// Reading a game-room "card_played" message into a value map, against
// rapidjson's own parse of the same bytes (the floor any conversion sits on).
#include <benchmark/benchmark.h>

#include <string>

#include <rapidjson/document.h>

#include "core/VNStringUtils.h"

namespace {

// A mid-game state of a four-seat room: the move, the round, three cards on
// the table, every seat's hand and one card request with its cards.
std::string gameStateMessage() {
    std::string m = "{\"response_id\":41,\"round_start_player_id\":5702,"
                    "\"last_turn_room_player_id\":5703,\"current_turn_room_player_id\":5704,"
                    "\"round_id\":11,\"card_played\":\"12-3\",\"show_result\":false,"
                    "\"is_cut\":false,\"room_id\":88231,\"cards_on_table\":["
                    "{\"cardThrown\":\"9-3\",\"playerId\":5702},"
                    "{\"cardThrown\":\"4-3\",\"playerId\":5703},"
                    "{\"cardThrown\":\"12-3\",\"playerId\":5704}],\"player_cards\":[";
    const int seats[] = {5701, 5702, 5703, 5704};
    for (int s = 0; s < 4; ++s) {
        if (s) m += ",";
        m += "{\"player_id\":" + std::to_string(seats[s]) + ",\"card_list\":[";
        for (int c = 0; c < 9; ++c) {
            if (c) m += ",";
            m += "\"" + std::to_string(2 + (c * 3 + s) % 13) + "-" + std::to_string(1 + (c + s) % 4) + "\"";
        }
        m += "]}";
    }
    m += "],\"request_card_list\":[],\"request_affected_players\":[{\"request_from\":5701,"
         "\"requested_to\":5704,\"card_received\":[\"3-2\",\"7-2\",\"13-4\"]}],"
         "\"player_finished\":[]}";
    return m;
}

void BM_ValueMapFromString(benchmark::State& state) {
    const std::string text = gameStateMessage();
    for (auto _ : state) {
        engine::ValueMap map = VNStringUtils::getValueMapFromString(text);
        benchmark::DoNotOptimize(map);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ValueMapFromString);

void BM_RapidjsonParseOnly(benchmark::State& state) {
    const std::string text = gameStateMessage();
    for (auto _ : state) {
        rapidjson::Document doc;
        doc.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_RapidjsonParseOnly);

void BM_ValueMapToString(benchmark::State& state) {
    const engine::ValueMap map = VNStringUtils::getValueMapFromString(gameStateMessage());
    for (auto _ : state) {
        std::string text = VNStringUtils::getStringFromValueMap(map);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_ValueMapToString);

}  // namespace

BENCHMARK_MAIN();

// Feeds arbitrary text to the "card_played" reader: it must refuse or accept
// without crashing, a refusal must say why and leave the counter alone, and
// what it accepts must hold only real cards.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "online/CardPlayedReader.h"
#include "platform/engine/AutoreleasePool.h"

namespace {

bool realCard(const CardProperties* card) { return card && CardProperties::isValidCard(card->suit, card->number); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    int expected = 3;
    std::string error;
    {
        auto record = CardPlayedReader::read(text, expected, error);
        if (!record) {
            if (error.empty() || expected != 3) std::abort();
        } else {
            if (!record->card_played) std::abort();
            if (record->card_played->number != 0 && !realCard(record->card_played)) std::abort();
            for (const CardProperties* c : record->cards_on_table)
                if (!realCard(c)) std::abort();
            for (const PlayerProperties* p : record->player_cards)
                for (const CardProperties* c : p->cards)
                    if (!realCard(c)) std::abort();
            for (const CardBorrowRequest* r : record->cardRequests)
                for (const CardProperties* c : r->card_received)
                    if (!realCard(c)) std::abort();
            if (expected != 3 && expected != record->response_id + 1) std::abort();
            (void)CardPlayedReader::describe(*record);
        }
    }
    engine::AutoreleasePool::getInstance()->clear();
    return 0;
}

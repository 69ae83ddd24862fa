// A conversation of 500 messages in a chat screen's turned list: the
// bubbles made (their layout loaded, their text measured and cut into
// lines) and placed, as the inbox and the window show a conversation.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "online/ChatMessage.h"
#include "platform/engine/Director.h"
#include "platform/engine/ui/ScrollView.h"
#include "screens/chat/ChatConversation.h"

namespace {

constexpr std::uint64_t kMe = 1;
constexpr std::uint64_t kPartner = 2;

void BM_ConversationOf500Messages(benchmark::State& state) {
    engine::ui::ScrollView* list = engine::ui::ScrollView::create();
    list->retain();
    list->setContentSize(engine::Size(1400.0f, 900.0f));
    std::vector<ChatMessagePtr> messages;
    for (int i = 0; i < 500; ++i) {
        auto m = std::make_shared<ChatMessage>();
        const bool mine = i % 2 == 1;
        m->senderId = mine ? kMe : kPartner;
        m->receiverId = mine ? kPartner : kMe;
        // From a few words to three lines.
        m->text = "message " + std::to_string(i) + std::string(static_cast<std::size_t>(10 + (i * 37) % 120), 'x');
        m->messageId = "m" + std::to_string(i);
        messages.push_back(m);
    }
    for (auto _ : state) {
        ChatConversation conversation(list, ChatConversation::Style{900.0f, 1.0f, false}, nullptr);
        for (const ChatMessagePtr& m : messages) conversation.addNewMessageInCurrentMessageList(m);
        conversation.repositionCurrentMessages();
        benchmark::DoNotOptimize(conversation.getEntries().size());
        state.PauseTiming();
        conversation.clear();
        engine::Director::getInstance()->mainLoop();  // the autoreleased bubbles go
        state.ResumeTiming();
    }
    list->release();
}
BENCHMARK(BM_ConversationOf500Messages)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

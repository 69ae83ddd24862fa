/*
 * Sets up a scene, optional banners and seat records without a screen, and hands them to a game
 * controller in start(). The constructor deals or reads the hands, start() may follow, and the
 * destructor takes things down from the controller to the scene.
 */
#include "table/HeadlessTable.h"

#include "platform/engine/AutoreleasePool.h"
#include "platform/engine/Director.h"
#include "platform/engine/Node.h"
#include "platform/engine/RandomHelper.h"
#include "platform/engine/Scene.h"
#include "table/RoundResult.h"
#include "table/VNCardDistributor.h"

HeadlessTable::HeadlessTable(const Options& options) {
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    scene_ = engine::Scene::create();
    scene_->retain();
    director->runWithScene(scene_);
    director->advance(1.f / 60.f);
    root_ = engine::Node::create();
    scene_->addChild(root_);
    if (options.banners) addBanners();

    const bool dealt = options.hands.empty();
    // Given hands win over `seats`: three hands make three seats, even with the default of 4.
    const int seats = dealt ? options.seats : static_cast<int>(options.hands.size());
    if (seats <= 0) return;
    engine::RandomHelper::seed(options.seed);
    if (dealt) VNCardDistributor::getInstance()->distributeTheCards(seats);
    for (int i = 0; i < seats; ++i) {
        PlayerProperties* record = PlayerProperties::create();
        record->buddyDetail.name = options.namePrefix + std::to_string(i);
        if (dealt) {
            // The distributor counts seats from 1, so record 0 takes the cards of seat 1.
            record->cards = VNCardDistributor::getInstance()->getSeatCards(i + 1);
        } else {
            for (const std::string& code : options.hands[static_cast<std::size_t>(i)])
                record->cards.pushBack(CardProperties::createWithWireCode(code));
        }
        records_.pushBack(record);
    }
}

HeadlessTable::~HeadlessTable() {
    manager_.reset();
    records_.clear();
    engine::Director::getInstance()->reset();
    // This reference kept the scene alive through the director's reset.
    if (scene_) scene_->release();
    engine::AutoreleasePool::getInstance()->clear();
}

RoundResult* HeadlessTable::addBanners() {
    if (banners_ == nullptr) {
        banners_ = RoundResult::create();
        if (banners_) scene_->addChild(banners_);
    }
    return banners_;
}

VNGameManager* HeadlessTable::start(GameMode mode, BotLevel level, VNGameManager::Services services) {
    // The banners go in as they stand now, so addBanners() must come first if the game is to use
    // them.
    manager_ = VNGameManager::create(nullptr, mode, level, records_, root_, banners_, nullptr, nullptr,
                                     CardProperties::kPackSize, std::move(services));
    return manager_.get();
}

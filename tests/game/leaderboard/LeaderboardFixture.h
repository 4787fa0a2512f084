/*
 * Builds the world and the league table that the leaderboard tests run on, and offers helpers to
 * fill them, step time and read the rows back. BuildTable creates the objects, connects them and
 * leaves pointers to them in the members, so it has to run before a test uses those. The
 * coroutine, navigation and player data are shared by the whole process and are reset both before
 * and after each test, so that no state passes from one to the next.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/ScopedPreferencesStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/core/CoroutineController.h"
#include "game/leaderboard/LeaderboardCompetitorElement.h"
#include "game/leaderboard/LeaderboardCompetitorsFrame.h"
#include "game/leaderboard/LeaderboardDatabase.h"
#include "game/leaderboard/LeaderboardLeagueIndicatorElement.h"
#include "game/leaderboard/LeaderboardTableElement.h"
#include "game/navigation/Nav.h"
#include "game/stats/PlayerData.h"
#include "game/stats/PlayerStats.h"

namespace LeaderboardTests {

using Dravix::Template::FakeLeaderboard::Scripts::LeaderboardCompetitorsFrame;
using Dravix::Template::FakeLeaderboard::Scripts::LeaderboardDatabase;
using Dravix::Template::FakeLeaderboard::Scripts::LeaderboardLeagueIndicatorElement;
using Dravix::Template::FakeLeaderboard::Scripts::LeagueIndicatorState;
using Dravix::Template::FakeLeaderboard::UI::LeaderboardCompetitorElement;
using Dravix::Template::FakeLeaderboard::UI::LeaderboardTableElement;
using Dravix::Template::FakeLeaderboard::UI::LeagueData;
using Game::Scripts::Models::PlayerData;
using Row = LeaderboardCompetitorElement;

// Row slots of a six-row column, one place apart around the centre, top first.
inline float SlotY(int slot) { return 156.25f - 62.5f * static_cast<float>(slot); }

// A headless world with a fresh in-memory player record and a league table built in code: six
// rows in a column, a badge per league and a title.
class LeaderboardFixture : public ::testing::Test {
protected:
    // The members are constructed before this body runs, so the preferences store is already in
    // place when the player data is reset and its stats are initialized.
    LeaderboardFixture() {
        KestrumCoroutine::CoroutineController::Reset();
        KestrumNavigation::Nav::Reset();
        PlayerData::ResetForTests();
        Plugins::QorvStats::PlayerStats::Initialize(PlayerData::Stats);
        canvas = world.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
    }
    // This body runs before the members are destroyed, so the shared state is cleared while the
    // world and the preferences store still exist.
    ~LeaderboardFixture() override {
        KestrumCoroutine::CoroutineController::Reset();
        KestrumNavigation::Nav::Reset();
        PlayerData::ResetForTests();
    }

    engine::Label* AddLabel(engine::Object* parent, const char* name) {
        return world.CreateObject(name, parent)->AddComponent<engine::Label>();
    }
    engine::Image* AddImage(engine::Object* parent, const char* name) {
        return world.CreateObject(name, parent)->AddComponent<engine::Image>();
    }

    // The child names given here are the keys that Child and TextOf look up, so a renamed widget
    // has to be renamed in the tests too.
    Row* MakeRow(engine::Object* column, int slot) {
        engine::Object* o = world.CreateObject("Row" + std::to_string(slot), column);
        // Places run from 156.25 for slot 0 down to -156.25 for slot 5, which centres six rows on
        // the column. A column with fewer rows fills from the top.
        engine::RectTransform::Ensure(*o).SetAnchoredPosition({0, SlotY(slot)});
        Row* row = o->AddComponent<Row>();
        Row::Widgets w;
        w.playerNameText = AddLabel(o, "Name");
        w.playerPositionText = AddLabel(o, "Rank");
        w.highScore = AddLabel(o, "Score");
        w.background = AddImage(o, "Background");
        w.outerFrame = AddImage(o, "Frame");
        w.countryFlag = AddImage(o, "Flag");
        row->SetWidgets(w);
        row->SetFrameSprites("frameFirst", "frameOther");
        return row;
    }

    // The table with the given leagues and row count, under `parent` (the canvas by default).
    void BuildTable(std::vector<LeagueData> leagues, int rowCount = 6, engine::Object* parent = nullptr) {
        engine::Object* root = world.CreateObject("Table", parent ? parent : canvas);
        table = root->AddComponent<LeaderboardTableElement>();
        engine::Object* column = world.CreateObject("Column", root);
        database = column->AddComponent<LeaderboardDatabase>();
        frame = column->AddComponent<LeaderboardCompetitorsFrame>();
        // A second call in one test starts new lists. The earlier table stays in the world, but
        // the members no longer refer to it.
        rows.clear();
        std::vector<engine::Ref<Row>> refs;
        for (int i = 0; i < rowCount; ++i) {
            rows.push_back(MakeRow(column, i));
            refs.emplace_back(rows.back());
        }
        // The references are in slot order, so rows[i] in a test is also the frame's element i.
        frame->SetCompetitorElements(refs);
        frame->SetDatabase(database);
        badges.clear();
        std::vector<engine::Ref<LeaderboardLeagueIndicatorElement>> badgeRefs;
        for (std::size_t i = 0; i < leagues.size(); ++i) {
            engine::Object* b = world.CreateObject("Badge" + std::to_string(i), root);
            auto* badge = b->AddComponent<LeaderboardLeagueIndicatorElement>();
            badge->SetImages(AddImage(b, "Background"), AddImage(b, "Frame"));
            badge->SetSprites("badgeOn", "badgeOff");
            badges.push_back(badge);
            badgeRefs.emplace_back(badge);
        }
        title = AddLabel(root, "Title");
        table->SetCompetitorsFrame(frame);
        table->SetLeagueIndicatorElements(badgeRefs);
        table->SetLeagueIndicatorText(title);
        // Moved in last, because the badge loop above still needs the number of leagues.
        table->SetLeagueData(std::move(leagues));
    }

    // Makes one league per player count. The names repeat after four, and the third value rises by
    // 1000 per league, so {50} gives BRONZE, 50, 1000.
    static std::vector<LeagueData> Leagues(std::vector<int> playerCounts) {
        static const char* names[] = {"BRONZE", "SILVER", "GOLD", "DIAMOND"};
        std::vector<LeagueData> out;
        for (std::size_t i = 0; i < playerCounts.size(); ++i)
            out.push_back({names[i % 4], playerCounts[i], 1000 * static_cast<int>(i + 1)});
        return out;
    }

    // Writes to the player record that the constructor reset, so the standing lasts for one test
    // only.
    static void SaveStanding(int league, int position) {
        PlayerData::Instance().SetLeaderboardLeagueIndex(league);
        PlayerData::Instance().SetLeaderboardPosition(position);
    }

    template <class T = engine::Label>
    static T* Child(engine::Component* c, const char* name) {
        // Looks at direct children only and takes the first with the name. The result is null if
        // there is none, or if that child lacks the component, and TextOf relies on a label being
        // there.
        for (engine::Object* o : c->GetTransform().Children())
            if (o->Name() == name) return o->GetComponent<T>();
        return nullptr;
    }
    static std::string TextOf(Row* row, const char* name) { return Child(row, name)->Text(); }
    static float Y(Row* row) { return engine::RectTransform::Ensure(row->GetObject()).AnchoredPosition().y; }

    // The rows' ranks ordered by height, top first, with the player's marked.
    std::vector<std::string> ColumnTopToBottom() const {
        // Sorts a copy, because the tests rely on rows keeping the order in which it was built.
        std::vector<Row*> sorted = rows;
        std::sort(sorted.begin(), sorted.end(), [](Row* a, Row* b) { return Y(a) > Y(b); });
        std::vector<std::string> out;
        for (Row* r : sorted) out.push_back((r->IsPlayer() ? "YOU " : "") + std::to_string(r->Position()));
        return out;
    }

    void StepSeconds(double seconds) {
        // The small margin absorbs rounding in the summed frame times. Without it a sum just below
        // the target would cost one frame more.
        const double until = world.GetTime().GameTime() + seconds - 1e-9;
        while (world.GetTime().GameTime() < until) world.Step();
    }

    // Declared before the world and so destroyed after it: the preferences store and the log
    // capture still exist while the world takes its objects down.
    engine::ScopedPreferencesStore store;
    engine::ScopedLogCapture log;
    engine::World world;
    // The world owns the objects behind these pointers. Those of the table are null, and the lists
    // empty, until BuildTable has run.
    engine::Object* canvas = nullptr;
    LeaderboardTableElement* table = nullptr;
    LeaderboardCompetitorsFrame* frame = nullptr;
    LeaderboardDatabase* database = nullptr;
    std::vector<Row*> rows;
    std::vector<LeaderboardLeagueIndicatorElement*> badges;
    engine::Label* title = nullptr;
};

}  // namespace LeaderboardTests

/*
 * Checks two ways of keeping one component per type in a world. Singleton makes its object on the
 * first call of instance(), while SingletonBehaviour only finds one that is already there. Both
 * remove a second instance, and the world's object count shows whether something was made or
 * removed. Destroyed objects are gone only after the next step, so the tests step the world before
 * they count.
 */
#include <gtest/gtest.h>

#include "game/core/Singleton.h"
#include "game/core/SingletonBehaviour.h"

namespace singleton_test {

class Controller : public Singleton<Controller> {
public:
    int created = 0;
    // The base call must come first: for a rejected duplicate, control does not get past it, so
    // the counter rises only for the accepted instance.
    void OnCreate() override {
        Singleton::OnCreate();
        ++created;
    }
};

namespace ns {
// Sits in a nested namespace to show that each level appears in the object name, joined by points.
class Service : public Singleton<Service> {};
}  // namespace ns

class Tutor : public KestrumUtils::SingletonBehaviour<Tutor> {
public:
    int awakened = 0;
    void OnAwake() override { ++awakened; }
};

TEST(Singleton, CreatesOnceNamedAfterTheType) {
    engine::World world;
    Controller* a = Controller::instance();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetObject().Name(), "singleton_test.Controller");
    EXPECT_EQ(Controller::instance(), a);
    EXPECT_EQ(world.ObjectCount(), 1u);
    EXPECT_EQ(ns::Service::instance()->GetObject().Name(), "singleton_test.ns.Service");
}

// Hot paths ask for the registered instance: no world scan and nothing made when there is none.
TEST(Singleton, ExistingIsTheRegisteredInstanceAndNeverMakesOne) {
    engine::World world;
    EXPECT_EQ(Controller::Existing(), nullptr);
    EXPECT_EQ(world.ObjectCount(), 0u);
    auto* placed = world.CreateObject("Placed")->AddComponent<Controller>();
    EXPECT_EQ(Controller::Existing(), placed);
    placed->GetObject().Destroy();
    world.Step();
    EXPECT_EQ(Controller::Existing(), nullptr);
}

TEST(Singleton, SecondInstanceRemovesItselfWithError) {
    engine::ScopedLogCapture log;
    engine::World world;
    auto* first = world.CreateObject("First")->AddComponent<Controller>();
    engine::Object* second = world.CreateObject("Second");
    second->AddComponent<Controller>();
    EXPECT_TRUE(log->Contains(engine::LogLevel::Exception, "Instance of singleton_test.Controller already exists, removing Second (singleton_test.Controller)"));
    EXPECT_EQ(Controller::instance(), first);
    // The duplicate can still be read here, because its removal takes effect in the step below.
    auto* rejected = second->GetComponent<Controller>();
    EXPECT_EQ(rejected->created, 0);  // the subclass hook stopped at the base call
    world.Step();
    EXPECT_EQ(world.ObjectCount(), 1u);
}

TEST(Singleton, DestroyedInstanceIsReplacedAndNothingAfterQuit) {
    {
        engine::World world;
        Controller* a = Controller::instance();
        a->GetObject().Destroy();
        world.Step();
        Controller* b = Controller::instance();
        EXPECT_NE(b, nullptr);
        b->GetObject().Destroy();
        world.Step();
        world.Quit();
        world.Shutdown();
        // After quit and shutdown a null result is expected, where a running world would get a new
        // object.
        EXPECT_EQ(Controller::instance(), nullptr);
    }
    // Made after the inner scope has destroyed the first world, so the two never exist together.
    engine::World fresh;
    EXPECT_NE(Controller::instance(), nullptr);  // a new world starts afresh
}

TEST(SingletonBehaviour, FindsButNeverCreatesAndAwakesOnce) {
    engine::World world;
    EXPECT_EQ(Tutor::Instance(), nullptr);
    EXPECT_EQ(world.ObjectCount(), 0u);
    auto* t = world.CreateObject("T")->AddComponent<Tutor>();
    EXPECT_EQ(Tutor::Instance(), t);
    EXPECT_EQ(Tutor::Instance(), t);
    // Neither adding the component nor the two lookups may run the hook a second time.
    EXPECT_EQ(t->awakened, 1);
    world.CreateObject("T2")->AddComponent<Tutor>();
    world.Step();
    EXPECT_EQ(world.ObjectCount(), 1u);
}

}  // namespace singleton_test

// Lock-on by touch with its slowed time restored on every way out, the two
// pools and their reuse, sub-skill parts shaping themselves and reporting
// hits with their order, the load checks the modules add, and every module
// asset of the game's content.
#include "EffectTestFixture.h"

#include "support/GameContent.h"

#include "Skills/SO_SkillType/ILockOnReceiver.h"
#include "Skills/SO_SkillType/ISubSkillHit.h"
#include "Skills/SO_SkillType/LockOnSkill_SO.h"
#include "Skills/SO_SkillType/SlowSkill_SO.h"
#include "Skills/SO_SkillType/HealSkill_SO.h"
#include "Skills/SO_SkillType/SpawnObjectSkill_SO.h"
#include "Skills/SO_SkillType/SubSkillObject.h"
#include "Skills/SO_SkillType/SubSkillObjectPool.h"
#include "Skills/SO_SkillType/ThrowingObjectSkill_SO.h"
#include "Skills/SubSkillObjectPart.h"
#include "engine/core/serialization/Instantiate.h"
#include "engine/physics/SphereCollider.h"
#include "Particle/UncommonParticleObject.h"
#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/serialization/AssetDatabase.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace skilltest;
using engine::Vector3;

namespace {

// Tests the parts a skill uses beside its main hitbox: aiming by touch under slowed time, two
// kinds of reusable object pools, sub-skill parts with hitboxes of their own, and the design check
// on definitions and module assets. The receiver here notes each direction it is told, so an empty
// list means the aim ended without a result. The time scale and the main camera are global and
// outlive a world, so every test sets and restores them. Tests that tear the world down themselves
// build a new one before they return.
class Aimer final : public engine::Component, public game::ILockOnReceiver {
 public:
  std::vector<Vector3> told;
  void CallBackLockOn(const Vector3& direction) override { told.push_back(direction); }
};

class LockOnPoolSubSkillTest : public EffectFixture {
 protected:
  static void SetUpTestSuite() { enginetest::UseGameContent(); }
  void SetUp() override {
    EffectFixture::SetUp();
    // The time scale belongs to the process and not to the world, so one left at 0.1 would slow
    // down every later test.
    engine::Time::SetTimeScale(1.0f);
    engine::GameObject* eye = Make("camera");
    eye->GetTransform().SetPosition({0, 0, -10});
    camera = eye->AddComponent<engine::Camera>();
    game::GlobalVariables::mainCamera = camera;
    // The thing to touch, on layer 13, straight ahead of the camera.
    engine::GameObject* board = Make("board");
    board->SetLayer(13);
    // With its centre at z = 5, the board spans -1 to 1 in x and y and its near face is at z = 4.
    // The touch tests count on both.
    board->AddComponent<engine::BoxCollider>()->SetSize({2, 2, 2});
    board->GetTransform().SetPosition({0, 0, 5});
    // The mask holds one bit per layer, so 1 << 13 lets the touch ray see the board's layer and no
    // other.
    lockOn.LockOnLayer = engine::LayerMask(1 << 13);
    lockOn.max_time_slow = 0.5f;
    Step();
  }
  void TearDown() override {
    // Cleared before the world goes, so the global pointer never refers to a destroyed camera.
    game::GlobalVariables::mainCamera = nullptr;
    EffectFixture::TearDown();
    engine::Time::SetTimeScale(1.0f);
  }
  // A touch at the screen point of `world`, from the next frame on.
  void TouchAt(const Vector3& point) {
    // The script needs screen coordinates, so the world point is projected through the same camera
    // that the lock-on uses. The finger goes down in frame 1 and up in frame 6, so the touch is
    // over before another script is played.
    const Vector3 screen = camera->WorldToScreenPoint(point);
    const std::string script =
        "{\"frame\": 1, \"event\": \"touch_down\", \"finger\": 0, \"x\": " + std::to_string(screen.x) +
        ", \"y\": " + std::to_string(screen.y) + "}\n{\"frame\": 6, \"event\": \"touch_up\", \"finger\": 0}\n";
    auto parsed = engine::InputScript::Parse(script, "touch.jsonl");
    ASSERT_TRUE(parsed.Ok()) << parsed.Error();
    world->GetOrAddSystem<engine::InputSystem>().PlayScript(*parsed);
  }
  // Frames until the time scale has dropped to its floor.
  void SlowedDown() {
    // The fall is gradual and takes many frames. A value between the 0.11 waited for and the floor
    // of 0.1 would fail the closer check that follows.
    StepUntil([] { return engine::Time::TimeScale() < 0.11f; }, 2000);
    ASSERT_NEAR(engine::Time::TimeScale(), 0.1f, 1e-4f);
  }

  engine::Camera* camera = nullptr;
  game::LockOnSkill_SO lockOn;
};

TEST_F(LockOnPoolSubSkillTest, ATouchOnTheLayerTellsTheDirectionAndRestoresTime) {
  auto* aimer = Make("aimer")->AddComponent<Aimer>();
  engine::GameObject* from = Make("skill");
  from->GetTransform().SetPosition({0, 0, 0});
  // Long enough that the time limit can't end the wait before the touches do.
  lockOn.max_time_slow = 100.0f;
  // The last argument is the host whose state can end the wait; here the receiver is its own host.
  lockOn.CallCursorDirection(&from->GetTransform(), aimer, aimer);
  Step();
  EXPECT_LT(engine::Time::TimeScale(), 1.0f);
  // A touch beside the board hits nothing on the layer and is ignored.
  TouchAt({6, 0, 5});
  Steps(20);
  EXPECT_TRUE(aimer->told.empty());
  TouchAt({0, 0, 4});
  StepUntil([&] { return !aimer->told.empty(); }, 200);
  ASSERT_EQ(aimer->told.size(), 1u);
  // The touched point is 4 units away, yet z is 1, so the receiver is told a unit direction and
  // not the offset.
  EXPECT_NEAR(aimer->told[0].z, 1.0f, 1e-3f) << "from the skill to the board's near face";
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
  // A slow-down still running would lower the scale again within these frames.
  Steps(50);
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f) << "the slow-down was stopped too";
}

// Without a touch the wait can end four more ways; each gives time back.
TEST_F(LockOnPoolSubSkillTest, EveryOtherWayOutRestoresTimeWithoutACallback) {
  enum class Exit { TimeOut, Cancel, Death, HostOff, HostDestroyed };
  for (Exit exit : {Exit::TimeOut, Exit::Cancel, Exit::Death, Exit::HostOff, Exit::HostDestroyed}) {
    SetUp();
    auto* aimer = Make("aimer")->AddComponent<Aimer>();
    Fighter* user = MakeFighter("user", false);
    // The use is long so that the skill does not finish by itself and end the wait before the exit
    // under test.
    JournalSkill* skill = LiveSkill(*user, 50.0f);
    // Cancelling and death are noticed through the host, so those cases pass the skill or the
    // fighter instead of the receiver.
    engine::Component* host = aimer;
    if (exit == Exit::Cancel) host = skill;
    if (exit == Exit::Death) host = user;
    // The timeout case keeps the 0.5 s that SetUp assigns anew on each pass. For the others the
    // limit is far away, so a restored scale can only come from their own exit.
    if (exit != Exit::TimeOut) lockOn.max_time_slow = 1000.0f;
    lockOn.CallCursorDirection(&skill->GetTransform(), aimer, host);
    SlowedDown();
    switch (exit) {
      case Exit::TimeOut:
        break;
      case Exit::Cancel:
        skill->CancelOrDoneSkill();
        break;
      case Exit::Death:
        user->IsDeath = true;
        break;
      case Exit::HostOff:
        aimer->GetGameObject().SetActive(false);
        break;
      case Exit::HostDestroyed:
        engine::Destroy(&aimer->GetGameObject());
        break;
    }
    // Waiting for frames lets the routine notice the change by itself; nothing in the test tells
    // it to stop.
    StepUntil([] { return engine::Time::TimeScale() == 1.0f; }, 5000);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f) << static_cast<int>(exit);
    // The receiver was destroyed with its object in that one case, so its list must not be read.
    if (exit != Exit::HostDestroyed) {
      EXPECT_TRUE(aimer->told.empty());
    }
    TearDown();
  }
  // The loop has torn down its last world, and GoogleTest will call TearDown once more, so it gets
  // a new one to work on.
  SetUp();
}

TEST_F(LockOnPoolSubSkillTest, TheSceneGoingAwayMidWaitRestoresTime) {
  auto* aimer = Make("aimer")->AddComponent<Aimer>();
  lockOn.max_time_slow = 1000.0f;
  lockOn.CallCursorDirection(&aimer->GetTransform(), aimer, aimer);
  SlowedDown();
  // No frame runs after this, so the routine can't restore the scale in a later step; it has to
  // happen while the world is being destroyed.
  world.reset();
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
  // Replaces the world just destroyed, so that the closing TearDown finds one.
  SetUp();
}

TEST_F(LockOnPoolSubSkillTest, SpawnedPartsAreReusedOldestFirstAndKeepTheirSetUp) {
  game::SpawnObjectSkill_SO spawn;
  engine::GameObject* parent = Make("mines");
  auto* mine = Make("mine-template")->AddComponent<game::SubSkillObjectPart>();
  // The queue belongs to the caller and is passed to every call; the spawning asset only fills it
  // and takes from it.
  game::SubSkillPartQueue pool;
  spawn.PoolStart(&parent->GetTransform(), pool, mine, 2);
  ASSERT_EQ(pool.size(), 2u);
  for (auto& part : pool) {
    EXPECT_FALSE(part->GetGameObject().ActiveSelf());
    EXPECT_FALSE(part->isInited);
    EXPECT_EQ(part->GetTransform().GetParent(), &parent->GetTransform());
  }
  game::SubSkillObjectPart* first = pool.front().Get();
  // Taking a part removes it from the front and switches it on.
  game::SubSkillObjectPart* got = spawn.GetObjectFromPool(&parent->GetTransform(), pool, mine);
  EXPECT_EQ(got, first);
  EXPECT_TRUE(got->GetGameObject().ActiveSelf());
  got->isInited = true;  // as a skill's first use does
  // A returned part is switched off and goes to the back: the order is now second, first. The next
  // two requests show it by handing out the second part and then this one.
  spawn.ReturnObjectToPool(&parent->GetTransform(), pool, got);
  EXPECT_FALSE(got->GetGameObject().ActiveSelf());
  game::SubSkillObjectPart* second = spawn.GetObjectFromPool(&parent->GetTransform(), pool, mine);
  EXPECT_NE(second, got);
  EXPECT_EQ(spawn.GetObjectFromPool(&parent->GetTransform(), pool, mine), got);
  EXPECT_TRUE(got->isInited) << "a reused part keeps its set-up";
  game::SubSkillObjectPart* fresh = spawn.GetObjectFromPool(&parent->GetTransform(), pool, mine);
  ASSERT_NE(fresh, nullptr);
  // It is copied from the template, which was never set up, so a skill has to set up a part like
  // this before its first use.
  EXPECT_FALSE(fresh->isInited) << "an empty queue makes a fresh copy";
  EXPECT_TRUE(fresh->GetGameObject().ActiveSelf());

  engine::LogCapture log;
  // The queue is empty at this point, so the call has to make a copy and can't do it without a
  // template. It logs an error and returns null.
  EXPECT_EQ(spawn.GetObjectFromPool(&parent->GetTransform(), pool, nullptr), nullptr);
  EXPECT_TRUE(log.Contains("no template part", engine::LogLevel::Error));
}

TEST_F(LockOnPoolSubSkillTest, TheObjectPoolGrowsWhenAllAreInUseAndHandsOutWithTheReceiver) {
  engine::GameObject* templ = Make("spark-template");
  templ->AddComponent<engine::SphereCollider>()->SetTrigger(true);
  auto* sparkTemplate = templ->AddComponent<game::SubSkillObject>();
  auto* pool = Make("pool")->AddComponent<game::SubSkillObjectPool>();
  pool->objectTemplate = sparkTemplate;
  pool->poolSize = 2;
  // The pool fills itself in its first frame, so nothing can be counted or taken before this.
  Step();
  ASSERT_EQ(pool->PooledCount(), 2u);
  // A request for none gives an empty list and does not make the pool grow.
  EXPECT_TRUE(pool->GetObjectFree(0, nullptr).empty());
  EXPECT_EQ(pool->PooledCount(), 2u);
  struct Receiver final : game::ISubSkillHit {
    void SubSkillHitCallback(game::SubSkillObject&, engine::Collider&) override {}
  } receiver;
  // Two copies are ready and three are wanted, so exactly one is added.
  auto handed = pool->GetObjectFree(3, &receiver);
  ASSERT_EQ(handed.size(), 3u);
  EXPECT_EQ(pool->PooledCount(), 3u);
  for (game::SubSkillObject* o : handed) {
    EXPECT_EQ(o->Receiver(), &receiver);
    EXPECT_EQ(o->index, 0);
    EXPECT_TRUE(o->GetGameObject().ActiveInHierarchy());
  }
  handed[1]->SetColliderRadius(2.5f);
  EXPECT_EQ(handed[1]->selfCollider->GetRadius(), 2.5f);
  // All three copies are active, so switching this one off makes it the only free one. Being
  // active is what marks a copy as in use.
  handed[1]->GetGameObject().SetActive(false);
  EXPECT_EQ(pool->GetPooledObject(), handed[1]) << "a switched-off copy is reused";

  // A flying object that outlives the skill it reports to reports nothing.
  struct ComponentReceiver final : engine::Component, game::ISubSkillHit {
    // The counter lives outside the component, so it can still be read after the component is
    // destroyed.
    int* hits = nullptr;
    void SubSkillHitCallback(game::SubSkillObject&, engine::Collider&) override { ++*hits; }
  };
  int hits = 0;
  engine::GameObject* caster = Make("caster");
  auto* owner = caster->AddComponent<ComponentReceiver>();
  owner->hits = &hits;
  auto thrown = pool->GetObjectFree(1, owner);
  ASSERT_EQ(thrown.size(), 1u);
  engine::Collider& touched = *thrown[0]->selfCollider;
  // Called directly rather than through physics, with the object's own collider standing in for
  // whatever was touched.
  thrown[0]->OnTriggerEnter(touched);
  EXPECT_EQ(hits, 1);
  // Destroys the owner at once, with no frame in between, so the thrown object has to see on its
  // next use that its receiver is gone.
  engine::DestroyImmediate(caster);
  // This only works for a receiver that is also a component: its end can be noticed, and null is
  // returned instead of a pointer to freed memory.
  EXPECT_EQ(thrown[0]->Receiver(), nullptr);
  thrown[0]->OnTriggerEnter(touched);
  EXPECT_EQ(hits, 1);

  auto* empty = Make("empty-pool")->AddComponent<game::SubSkillObjectPool>();
  engine::LogCapture log;
  Step();
  EXPECT_TRUE(log.Contains("field 'objectTemplate'", engine::LogLevel::Error));
  // Without a template the request gives an empty list, so callers must be ready for fewer objects
  // than they asked for.
  EXPECT_TRUE(empty->GetObjectFree(2, &receiver).empty());
}

TEST_F(LockOnPoolSubSkillTest, SubSkillHitsReachTheSkillWithTheirOrder) {
  Fighter* user = MakeFighter("user", false);
  user->GetTransform().SetPosition({0, 0, -20});
  JournalDef* d = MakeDefinition("twin", 2.0f, 3.0f, 3.2f);
  d->hitboxType = game::HitboxType::Sphere;
  d->Radius = 0.5f;
  d->isSkillAttachWithBody = false;
  // Built by hand as user, weapon, skill, because the parts must be in the skill's list before
  // Init runs.
  engine::GameObject* weaponObject = Make("twin-weapon", &user->GetGameObject());
  engine::GameObject* go = Make("twin", weaponObject);
  go->AddComponent<game::HitboxCollider>();
  go->AddComponent<engine::SphereCollider>()->SetTrigger(true);
  auto* skill = go->AddComponent<JournalSkill>();
  skill->journal = &journal;
  // The part of order 7 shapes itself as a box around x = 10; the one of order 3 takes the skill's sphere.
  auto makePart = [&](const std::string& name, int order, bool sameSize, Vector3 at) {
    engine::GameObject* p = Make(name);
    p->GetTransform().SetPosition(at);
    p->AddComponent<game::HitboxCollider>();
    // Each part carries just the collider of the shape it should end up with: a sphere for the one
    // that copies the skill, a box for the other.
    if (sameSize) {
      p->AddComponent<engine::SphereCollider>()->SetTrigger(true);
    } else {
      p->AddComponent<engine::BoxCollider>()->SetTrigger(true);
    }
    auto* part = p->AddComponent<game::SubSkillObjectPart>();
    part->order = order;
    part->isSameSizeMain = sameSize;
    // Both parts are told to be boxes, but the one that takes the main size ignores this and its
    // own size.
    part->hitboxType = game::HitboxType::Box;
    part->size = {2, 2, 2};
    return part;
  };
  game::SubSkillObjectPart* box = makePart("box-part", 7, false, {10, 0, 0});
  game::SubSkillObjectPart* same = makePart("same-part", 3, true, {-10, 0, 0});
  skill->sub_skills = {box, same};
  // Init also sets up the listed parts: it picks their collider, shapes it and leaves it disabled.
  ASSERT_EQ(skill->Init(d, nullptr, user, nullptr, nullptr, nullptr), skill);
  EXPECT_TRUE(box->isInited);
  EXPECT_EQ(box->selfCollider.Get(), box->GetGameObject().GetComponent<engine::BoxCollider>());
  EXPECT_EQ(same->selfCollider.Get(), same->GetGameObject().GetComponent<engine::SphereCollider>());
  EXPECT_EQ(same->GetGameObject().GetComponent<engine::SphereCollider>()->GetRadius(), 0.5f) << "the skill's shape";
  EXPECT_FALSE(box->selfCollider->IsEnabled()) << "off until the skill switches it on";
  EXPECT_FALSE(same->selfCollider->IsEnabled());

  // One enemy per part, 20 units apart, so the order reported with a hit tells which part made it.
  Fighter* a = MakeFighter("a", false);
  a->GetTransform().SetPosition({10, 0, 0});
  a->GetGameObject().AddComponent<engine::BoxCollider>();
  Fighter* b = MakeFighter("b", false);
  b->GetTransform().SetPosition({-10, 0, 0});
  b->GetGameObject().AddComponent<engine::BoxCollider>();
  Use(*skill, *user);
  Step();
  Steps(3);
  EXPECT_EQ(skill->hits, 0) << "parts switched off hit nothing";
  // Using the skill does not open the parts; each is enabled separately, and only this one can hit
  // now.
  box->EnableHitbox();
  Steps(3);
  EXPECT_EQ(skill->hits, 1);
  EXPECT_EQ(skill->lastOrder, 7);
  same->EnableHitbox();
  Steps(3);
  EXPECT_EQ(skill->hits, 2);
  EXPECT_EQ(skill->lastOrder, 3);
  // Off and on again: the same entity may be hit again.
  box->DisableHitbox();
  Step();
  box->EnableHitbox();
  Steps(3);
  EXPECT_EQ(skill->hits, 3);
  EXPECT_EQ(skill->lastOrder, 7);
}

TEST_F(LockOnPoolSubSkillTest, AMissingPartParticleOrModuleNeedSwitchesTheDefinitionOff) {
  Fighter* user = MakeFighter("user", false);
  struct Case {
    const char* name;
    bool nullPart, nullParticle, emptyLockOn;
    const char* fault;
  } cases[] = {{"whole", false, false, false, ""},
               {"no part", true, false, false, "sub-skill part 0 is missing"},
               {"no particle", false, true, false, "sub-skill part 0 particle 1 is missing"},
               {"lock-on without layer", false, false, true, "field 'LockOnLayer' is empty"}};
  for (const Case& c : cases) {
    JournalDef* d = MakeDefinition(c.name);
    engine::GameObject* holder = Make(std::string(c.name) + "-template");
    auto* templ = holder->AddComponent<JournalSkill>();
    engine::GameObject* p = Make(std::string(c.name) + "-part", holder);
    auto* part = p->AddComponent<game::SubSkillObjectPart>();
    engine::GameObject* spark = Make("spark");
    spark->AddComponent<engine::ParticleSystem>();
    auto* good = spark->AddComponent<game::UncommonParticleObject>();
    // The first entry is good and the second may be null, which is why the expected message names
    // particle 1.
    part->skill_particle_array = {good, c.nullParticle ? nullptr : good};
    templ->sub_skills = {c.nullPart ? nullptr : part};
    game::LockOnSkill_SO lock;
    lock.SetName("Aim");
    lock.LockOnLayer = engine::LayerMask(c.emptyLockOn ? 0 : 1);
    d->modules = {&lock};
    d->skill_holding_object = templ;
    engine::LogCapture log;
    // The check walks the template's parts, their particles and the needs of each module, and
    // notes the first reason to switch the definition off.
    d->CheckDesign();
    if (*c.fault) {
      EXPECT_TRUE(d->IsSwitchedOff()) << c.name;
      EXPECT_NE(d->SwitchOffReason().find(c.fault), std::string::npos) << d->SwitchOffReason();
      // A switched-off definition creates no skill object, so callers have to handle null.
      EXPECT_EQ(d->InitSkillObject(user, nullptr, nullptr, nullptr, nullptr), nullptr) << "never a crash on use";
    } else {
      EXPECT_FALSE(d->IsSwitchedOff()) << d->SwitchOffReason();
    }
  }
}

TEST_F(LockOnPoolSubSkillTest, EveryModuleAssetInContentLoads) {
  const std::filesystem::path folder = std::filesystem::path(GAME_CONTENT_DIR) / "assets" / "skills" / "modules";
  size_t loaded = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string id = "skills/modules/" + entry.path().stem().string();
    // A new capture for every asset ties the logged errors to the ID being loaded.
    engine::LogCapture log;
    auto* module = engine::AssetDatabase::Current().Find<game::SkillTypeBase_SO>(id);
    ASSERT_NE(module, nullptr) << id;
    EXPECT_EQ(module->MissingNeed(), "") << id;
    EXPECT_FALSE(log.Contains("", engine::LogLevel::Error)) << id;
    ++loaded;
  }
  // Guards the loop itself: with an empty folder it would check nothing and still pass.
  EXPECT_GE(loaded, 13u);
  auto* slow = engine::AssetDatabase::Current().Find<game::SlowSkill_SO>("skills/modules/Slow");
  ASSERT_NE(slow, nullptr);
  // A few known values show that the fields were filled from the asset and that its stored type is
  // the expected one.
  EXPECT_EQ(slow->SlowPercent, 30.0f);
  auto* heal = engine::AssetDatabase::Current().Find<game::HealSkill_SO>("skills/modules/Heal");
  ASSERT_NE(heal, nullptr);
  EXPECT_EQ(heal->HealValue, 25);
  auto* lock = engine::AssetDatabase::Current().Find<game::LockOnSkill_SO>("skills/modules/LockOn");
  ASSERT_NE(lock, nullptr);
  // The layer number is read back through the mask; it is the same layer the board uses in these
  // tests.
  EXPECT_TRUE(lock->LockOnLayer.Contains(13));
  auto* thrown = engine::AssetDatabase::Current().Find<game::ThrowingObjectSkill_SO>("skills/modules/Throw");
  ASSERT_NE(thrown, nullptr);
  EXPECT_TRUE(thrown->groundMask.Contains(13));
}

}  // namespace

#include "tests/support/module_test.h"

namespace {

using FlatController = ModuleTest;

TEST_F(FlatController, NullControllerIsAnsweredBeforeAnythingElse) {
  EXPECT_EQ(iQoPelmorThreadController_AddRef(nullptr), 0u);
  EXPECT_EQ(iQoPelmorThreadController_Release(nullptr), 0u);
  EXPECT_EQ(iQoPelmorThreadController_HasThreadStarted(nullptr), 0);
  EXPECT_EQ(iQoPelmorThreadController_HasThreadExited(nullptr), 0);
  EXPECT_EQ(iQoPelmorThreadController_Join(nullptr, 1), kNullController);

  QoPelmorThreadData data{1, this};
  EXPECT_EQ(iQoPelmorThreadController_GetThreadData(nullptr, &data), kNullController);
  EXPECT_TRUE(data.threadId == 1 && data.threadHandle == this);
  EXPECT_EQ(iQoPelmorThreadController_GetThreadData(nullptr, nullptr), kNullController);
}

TEST_F(FlatController, ServesEveryKindOfController) {
  Task task(7);
  for (Controller* const controller : std::initializer_list<Controller*>{
           QoPelmorCreateThreadController(&task, 0),
           QoPelmorCreateThreadController_C([](void*, Controller*) { return 7u; }, nullptr, 0),
           QoPelmorCreateWindowThreadController(&task, 0)}) {
    EXPECT_EQ(iQoPelmorThreadController_AddRef(controller), 3u);
    EXPECT_EQ(iQoPelmorThreadController_Release(controller), 2u);
    EXPECT_EQ(iQoPelmorThreadController_HasThreadExited(controller), 0);

    struct {
      QoPelmorThreadData data;
      const void* behind;
    } record{{}, this};
    EXPECT_EQ(iQoPelmorThreadController_GetThreadData(controller, &record.data), 0u);
    EXPECT_EQ(record.data.threadId, DataOf(controller).threadId);
    EXPECT_EQ(record.data.threadHandle, DataOf(controller).threadHandle);
    EXPECT_EQ(record.behind, this);
    EXPECT_EQ(iQoPelmorThreadController_GetThreadData(controller, nullptr), kInvalidArgument);

    controller->Resume();
    EXPECT_EQ(iQoPelmorThreadController_Join(controller, 1), 7u);
    EXPECT_EQ(iQoPelmorThreadController_HasThreadStarted(controller), 1);
    EXPECT_EQ(iQoPelmorThreadController_HasThreadExited(controller), 1);
    AwaitThreadEnd(controller);
    EXPECT_EQ(iQoPelmorThreadController_Release(controller), 0u);
  }
}

TEST_F(FlatController, JoinWaitsForTheStartOnAnyFlagButZero) {
  for (const std::int32_t flag : {0, -1, 256}) {
    Task task(7);
    Controller* const controller = QoPelmorCreateThreadController(&task, 0);
    Gate answered;
    std::jthread joiner([&] {
      EXPECT_EQ(iQoPelmorThreadController_Join(controller, flag), flag != 0 ? 7 : kStartTimedOut);
      answered.Open();
    });
    if (flag != 0) {
      EXPECT_TRUE(answered.StaysShut());
    } else {
      answered.Pass();
    }
    controller->Resume();
    joiner.join();
    RunToEnd(controller);
  }
}

}  // namespace

// The save notice in the real scenes: shown once per reason, dismissed by the player, gone by
// itself when the store saves again.
#include <gtest/gtest.h>

#include "content/scenes/SceneTestSupport.h"
#include "engine/store/MemoryStore.h"

namespace scenetest {
namespace {

TEST_F(SceneTest, SaveNoticeShowsOncePerReasonAndGoesWhenSavingWorksAgain) {
  Load(1);
  EXPECT_FALSE(Active("SaveNotice"));  // the test store saves
  h.engine().SetStore(std::make_unique<engine::MemoryStore>("the disk is full"));
  h.Frames(1);
  EXPECT_TRUE(Active("SaveNotice"));
  EXPECT_EQ(TextOf("SaveNoticeText"), "Progress cannot be saved: the disk is full");
  ASSERT_TRUE(h.Press("SaveNoticeDismiss"));
  h.Frames(1);
  EXPECT_FALSE(Active("SaveNotice"));
  Load(kGameplay);
  EXPECT_FALSE(Active("SaveNotice"));  // the same reason is not shown again
  h.engine().SetStore(std::make_unique<engine::MemoryStore>("its folder is read-only"));
  h.Frames(1);
  EXPECT_TRUE(Active("SaveNotice"));
  h.engine().SetStore(std::make_unique<engine::MemoryStore>());
  h.Frames(1);
  EXPECT_FALSE(Active("SaveNotice"));
}

}  // namespace
}  // namespace scenetest

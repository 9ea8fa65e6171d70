// The dancer that the editor's dialog for another dancer finds in the starter content.
#include "game/CHCGame.h"
#include "game/player/CHCPlayer.h"
#include "platform/os/FileSystem.h"
#include "platform/os/Gbk.h"
#include "platform/os/Path.h"
#include "support/content/StarterTest.h"
#include "support/game/GameRig.h"
#include "support/platform/Picture.h"

#include <gmock/gmock.h>

namespace {

/// Where the dialog opens.
const std::string kDancerFolder = os::Utf8ToGbk("Models\\Players\\形象");

// A folder that can't be listed gives an empty result, not an error, so the caller has to check
// for that itself. Subfolders are skipped and not searched. The paths stay in GBK, as the folder's
// name is, and go to LoadModel in that form.
std::vector<std::string> LooseModelsInDancerFolder()
{
    std::vector<std::string> models;
    for (const os::FolderEntry& entry : os::ListFolder(kDancerFolder).value_or(std::vector<os::FolderEntry>{})) {
        if (!entry.isFolder && os::EndsWithNoCase(entry.name, ".hcm"))
            models.push_back(kDancerFolder + '\\' + entry.name);
    }
    return models;
}

/// The rows above the key bar, whose ball moves on its own.
image::Picture AboveKeyBar(const image::Picture& frame)
{
    // The frame must be at least 480 rows high, since the copy reads that many without looking at
    // the frame's height.
    constexpr int kKeyBarTop = 480;
    image::Picture rows(frame.width, kKeyBarTop);
    for (int y = 0; y < kKeyBarTop; ++y) {
        for (int x = 0; x < frame.width; ++x)
            rows.At(x, y) = frame.At(x, y);
    }
    return rows;
}

class StarterDancers : public StarterTest {
protected:
    image::Picture ShowAfter(int milliseconds)
    {
        // Time passes before the drawing, so the picture shows the dancer at the end of the
        // interval.
        m_rig.Pass(milliseconds);
        return AboveKeyBar(m_rig.Draw());
    }

    GameRig m_rig{m_folder};
};

TEST_F(StarterDancers, TheDialogForAnotherDancerFindsOneThatLoadsLooksOtherAndDances)
{
    ASSERT_TRUE(m_rig.Start());
    // Taken before another model is loaded, as the look that the models below must differ from.
    const image::Picture first = ShowAfter(500);

    const std::vector<std::string> models = LooseModelsInDancerFolder();
    // Without this check an empty folder would skip the loop and the test would pass having tried
    // no model.
    ASSERT_FALSE(models.empty());
    for (const std::string& model : models) {
        SCOPED_TRACE(os::GbkToUtf8(model));
        ASSERT_TRUE(m_rig.game.GetPlayer()->LoadModel(model.c_str()));
        const image::Picture standing = ShowAfter(500);
        // Same model, 700 ms on: what differs from the picture before is movement, not another
        // look.
        const image::Picture later = ShowAfter(700);
        SavePng(later, "starter_second_dancer");
        EXPECT_GT(CountDifferences(first, standing), 1000) << "another look";
        EXPECT_GT(CountDifferences(standing, later), 100) << "she moves";
    }
}

} // namespace

// hv::ModelManager: models shared by path and counted; a file that does not load is
// not kept; the title's own model, as mktitle writes it, loads from the models folder.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "device/Device.h"
#include "engine/core/HashString.h"
#include "engine/core/PathRegistry.h"
#include "engine/scene3d/ModelFile.h"
#include "engine/scene3d/ModelManager.h"
#include "engine/scene3d/TextureFile.h"
#include "tests/support/DeviceFixture.h"
#include "tests/support/content/ModelWriter.h"
#include "tests/support/PlaceholderTitle.h"

namespace {

using hv::ModelFile;
using hv::ModelManager;

class ModelManagerTest : public DeviceTest
{
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        // Create must run before Manager() is used, because Manager() dereferences sm_pInstance
        // without checking it.
        ModelManager::Create();
        m_sPath = Root() + "/a.mmd";
        content::ModelDesc desc = content::SampleModel();
        // The model is marked streamable; the tests read back the cache slot count that Load was
        // given.
        desc.streamable = true;
        ASSERT_TRUE(content::WriteModel(m_sPath, desc));
    }
    void TearDown() override
    {
        // TearDown destroys the manager, then the path registry, then the device, in the reverse
        // of the order SetUp and the title test build them.
        ModelManager::Destroy();
        hv::PathRegistry::Destroy();
        DeviceTest::TearDown();
    }
    ModelManager& Manager() { return *ModelManager::sm_pInstance; }

    std::string m_sPath;
};

TEST_F(ModelManagerTest, ModelsAreSharedByPathAndCounted)
{
    // Asking for a path that was never loaded returns null and does not load it.
    EXPECT_EQ(Manager().GetModel(m_sPath), nullptr);
    ASSERT_TRUE(Manager().Load(m_sPath, 0));
    ModelFile* a = Manager().GetModel(m_sPath);
    ASSERT_NE(a, nullptr);
    // Load adds no reference of its own: the first GetModel makes the count 1, the second makes it
    // 2.
    EXPECT_EQ(a->GetRefCount(), 1u);
    EXPECT_EQ(Manager().GetModel(m_sPath), a);
    EXPECT_EQ(a->GetRefCount(), 2u);

    // Loading again changes nothing, not even the slot count.
    EXPECT_TRUE(Manager().Load(m_sPath, 2));
    EXPECT_EQ(Manager().GetModelCount(), 1u);
    // The slot count is still the 0 from the first Load, so a repeated Load does not reopen or
    // reconfigure the model.
    EXPECT_EQ(a->GetCacheSlotCount(), 0u);

    // From a count of 2, the first release returns true and the second returns false; null is
    // refused.
    EXPECT_TRUE(Manager().ReleaseModel(a));
    EXPECT_FALSE(Manager().ReleaseModel(a));
    EXPECT_FALSE(Manager().ReleaseModel(nullptr));
    // Released to 0, the model stays until it is unloaded.
    EXPECT_EQ(Manager().GetModel(m_sPath), a);
}

TEST_F(ModelManagerTest, UnLoadDeletesWhateverTheCount)
{
    ASSERT_TRUE(Manager().Load(m_sPath, 2));
    ModelFile* a = Manager().GetModel(m_sPath);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetCacheSlotCount(), 2u);
    Manager().UnLoad(Root() + "/other.mmd"); // not loaded: nothing
    EXPECT_EQ(Manager().GetModelCount(), 1u);
    // Here the count is 1, from one GetModel, and the model is still deleted.
    Manager().UnLoad(m_sPath);
    EXPECT_EQ(Manager().GetModelCount(), 0u);
    EXPECT_EQ(Manager().GetModel(m_sPath), nullptr);
}

TEST_F(ModelManagerTest, AModelThatDoesNotLoadIsNotKept)
{
    std::string damaged = Root() + "/damaged.mmd";
    content::Bytes bytes = content::ModelBytes(content::SampleModel());
    bytes.resize(bytes.size() / 2);
    ASSERT_TRUE(content::WriteFile(damaged, bytes));
    // Three inputs fail: a missing file, a file cut to half its bytes, and an empty path. None of
    // them leaves an entry behind.
    for (std::string const& path : {Root() + "/missing.mmd", damaged, std::string()}) {
        EXPECT_FALSE(Manager().Load(path, 0)) << path;
        EXPECT_EQ(Manager().GetModel(path), nullptr) << path;
    }
    EXPECT_EQ(Manager().GetModelCount(), 0u);
    // Once the file is mended it loads.
    ASSERT_TRUE(content::WriteModel(damaged, content::SampleModel()));
    // The same path loads once the file is whole, so a failed attempt blocks no retry.
    EXPECT_TRUE(Manager().Load(damaged, 0));
}

TEST_F(ModelManagerTest, CreateTwiceKeepsOneManagerAndDestroyDeletesEveryModel)
{
    ModelManager* first = ModelManager::sm_pInstance;
    // A second Create keeps the existing instance rather than replacing it.
    ModelManager::Create();
    EXPECT_EQ(ModelManager::sm_pInstance, first);
    ASSERT_TRUE(Manager().Load(m_sPath, 0));
    ModelManager::Destroy();
    EXPECT_EQ(ModelManager::sm_pInstance, nullptr);
    // TearDown's own Destroy then finds the instance already null, as this call does.
    ModelManager::Destroy(); // a second time does nothing
}

TEST_F(ModelManagerTest, TheTitlesScreenTransitionModelLoads)
{
    std::string title = Root() + "/Built";
    ASSERT_TRUE(testsupport::CopyPlaceholderTitle(title));
    device::SetTitleFolder(title);
    // The registry is created only after the title folder points at the copied title.
    hv::PathRegistry::Create();
    hv::PathRegistry const* paths = hv::PathRegistry::sm_pInstance;

    std::string path;
    // FindFile searches the registry's model folders and writes the full path it finds into path.
    ASSERT_TRUE(paths->FindFile(paths->m_vModelPaths, "ScreenTransition.mmd", path));
    ASSERT_TRUE(Manager().Load(path, 0));
    ModelFile* model = Manager().GetModel(path);
    ASSERT_NE(model, nullptr);
    hv::Material* capture = model->FindMaterial(hv::HashString("ScreenCapture"));
    ASSERT_NE(capture, nullptr);
    EXPECT_NE(model->FindSequence(hv::HashString("Close")), nullptr);

    // The texture its material names is there too.
    std::string texture;
    // The texture's file name is the material's m_acTexture with ".tex" added, looked up in the
    // texture folders.
    ASSERT_TRUE(paths->FindFile(paths->m_vTexturePaths, std::string(capture->m_acTexture) + ".tex", texture));
    hv::TextureFile file;
    EXPECT_TRUE(file.Load(texture));
    // Loading the model and its texture wrote no debug line.
    EXPECT_TRUE(device::DebugLines().empty());
}

} // namespace

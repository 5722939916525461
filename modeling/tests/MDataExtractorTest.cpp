// The modeling wizard's hierarchy loaders and tree nodes on a real database: the roots and
// children each tree shows, the texts of stores, the marks of an edited instance, the node
// utilities and the text dump read back.
#include "MDataExtractor.h"

#include "ModelingWizardSheet.h"

#include "AppOptions.h"
#include "Preference.h"

#include "resources/Resource.h"
#include "win32/Module.h"

#include "ModelingTestHierarchy.h"
#include "QtApp.h"
#include "SchemaFixture.h"

#include "DialogHooks.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

class MDataExtractorTest : public SchemaFixture {
protected:
    static void SetUpTestSuite()
    {
        testsupport::QtApp();
        OpenDatabase(kModelingHierarchy);
    }
    static void TearDownTestSuite() { CloseDatabase(); }
    void SetUp() override
    {
        Execute("DELETE FROM tsyapp.userpref");
        CAppOptions::SetUser(2);
        ASSERT_TRUE(CPreference::Initialize());
    }
    void TearDown() override
    {
        CPreference::Cleanup();
        CAppOptions::SetUser(0);
    }
    static void Setting(const char* key, const char* value)
    {
        Execute(std::string("INSERT INTO tsyapp.userpref VALUES (-1, '") + key + "', '" + value + "')");
        CPreference::Cleanup();
        ASSERT_TRUE(CPreference::Initialize());
    }
};


// "text" of each child, in order.
std::vector<std::string> ChildTexts(CMDataextractor& extractor, CMTreeNode* node)
{
    std::vector<std::string> texts;
    for (CMTreeNode* child = extractor.GetFirstChild(node); child; child = extractor.GetNextChild(node))
        texts.push_back(testsupport::Str(child->m_strText));
    return texts;
}

HL_TYPE Level(int level) { return static_cast<HL_TYPE>(level); }

}  // namespace

TEST_F(MDataExtractorTest, TheMerchandiseTreeHasOneTotalRootWhoseChildrenComeWithIt)
{
    CMMerchDataExtractor merch(nullptr);
    merch.SetLorvantiDb(s_db.get());
    ASSERT_EQ(merch.GetNumRootNodes(), 1);
    CMDataextractor::Position pos;
    CMTreeNode* total = merch.GetFirstRootNode(pos);
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(testsupport::Str(total->m_strText), "Total Merchandise");
    EXPECT_EQ(total->m_eLevel, CMTreeNode::kTotalMerchLevel);
    EXPECT_EQ(merch.GetNextRootNode(pos), nullptr);
    EXPECT_EQ(total->GetNumChildren(), 1) << "read with the root";
    EXPECT_EQ(ChildTexts(merch, total), std::vector<std::string>{"Grocery"});
    CMTreeNode* grocery = total->m_arrChildren[0].get();
    EXPECT_EQ(ChildTexts(merch, grocery), std::vector<std::string>{"Cereal"});
    CMTreeNode* cereal = grocery->m_arrChildren[0].get();
    EXPECT_EQ(ChildTexts(merch, cereal), (std::vector<std::string>{"Cold Cereal", "Hot Cereal"}));
    // A level-19 node reads its products without a master join.
    CMTreeNode porridge(Level(19), 91, "Porridge");
    merch.m_eLowestMerchLevel = Level(20);
    EXPECT_EQ(ChildTexts(merch, &porridge), (std::vector<std::string>{"Bran", "Oats"}));
    EXPECT_EQ(porridge.m_arrChildren[0]->m_eLevel, Level(20));
    // The lowest level (15 by default) has no children to read and is never marked loaded.
    merch.m_eLowestMerchLevel = Level(13);
    CMTreeNode* hot = cereal->m_arrChildren[1].get();
    EXPECT_EQ(merch.GetNumChildren(hot), 0);
    EXPECT_FALSE(hot->IsChildrenLoaded());
    EXPECT_EQ(merch.GetNumChildren(hot), 0);
}

TEST_F(MDataExtractorTest, LocationRootsAndTextsAsTheHierarchyHoldsThem)
{
    struct Case {
        const char* concat;
        std::vector<std::string> regions, stores;
    };
    for (const Case& c : std::vector<Case>{{"0", {"", "R1"}, {"S100", "S101"}},
                                           {"1", {"", "R1"}, {"S100 Alpha", "S101 Beta"}}}) {
        Execute("DELETE FROM tsyapp.userpref");
        Setting("AUTO_CONCAT_MASTER_NAME", c.concat);
        CMLocDataExtractor loc(nullptr, 0);
        loc.SetLorvantiDb(s_db.get());
        ASSERT_EQ(loc.GetNumRootNodes(), 1) << "the negative root is not shown";
        CMDataextractor::Position pos;
        CMTreeNode* chain = loc.GetFirstRootNode(pos);
        EXPECT_EQ(testsupport::Str(chain->m_strText), "CH") << "other levels keep their code";
        std::vector<std::string> regions = ChildTexts(loc, chain);
        std::sort(regions.begin(), regions.end());
        EXPECT_EQ(regions, c.regions) << "a region without a code shows empty";
        CMTreeNode* r1 = chain->FindNode(Level(2), 10);
        ASSERT_NE(r1, nullptr);
        CMTreeNode* d1 = loc.GetFirstChild(r1);
        ASSERT_NE(d1, nullptr);
        EXPECT_EQ(testsupport::Str(d1->m_strText), "D1");
        EXPECT_EQ(ChildTexts(loc, d1), c.stores) << "concat " << c.concat;
        CMTreeNode* store = d1->m_arrChildren[0].get();
        EXPECT_EQ(loc.GetNumChildren(store), 0) << "the store is the lowest level";
    }
}

TEST_F(MDataExtractorTest, AnEditedInstanceChecksItsStoresAndItsMerchandiseByLevel)
{
    CModelingWizardSheet sheet(s_db.get(), "Modeling");
    auto add = [&](long merch, long level, long store) {
        auto combination = std::make_unique<stSelMerchLoc>();
        combination->lMerchId = merch;
        combination->lMerchLevel = level;
        combination->lLv4LocId = store;
        sheet.m_lstSelMerchLoc.push_back(std::move(combination));
    };
    add(1, 1, 101);   // Grocery at level 1
    add(31, 2, 101);  // id 31 but at level 2: Hot Cereal (level 3) stays clear
    add(32, 3, 101);  // Cold Cereal
    CMMerchDataExtractor merch(nullptr);
    CMLocDataExtractor loc(nullptr, 0);
    for (CMDataextractor* extractor : std::vector<CMDataextractor*>{&merch, &loc}) {
        extractor->SetLorvantiDb(s_db.get());
        extractor->m_pSheet = &sheet;
        extractor->m_lInstanceId = 3;
    }
    CMDataextractor::Position pos;
    CMTreeNode* total = merch.GetFirstRootNode(pos);
    CMTreeNode* grocery = merch.GetFirstChild(total);
    CMTreeNode* cereal = merch.GetFirstChild(grocery);
    merch.GetFirstChild(cereal);
    EXPECT_EQ(grocery->m_bChecked, 1);
    EXPECT_EQ(cereal->m_bChecked, 0);
    EXPECT_EQ(total->FindNode(Level(13), 31)->m_bChecked, 0);
    EXPECT_EQ(total->FindNode(Level(13), 32)->m_bChecked, 1);

    CMTreeNode* chain = loc.GetFirstRootNode(pos);
    CMTreeNode* d1 = loc.GetFirstChild(loc.GetFirstChild(chain)->m_lId == 10 ? chain->m_arrChildren[0].get()
                                                                            : chain->m_arrChildren[1].get());
    loc.GetFirstChild(d1);
    EXPECT_EQ(d1->FindNode(Level(4), 100)->m_bChecked, 0);
    EXPECT_EQ(d1->FindNode(Level(4), 101)->m_bChecked, 1);
}

TEST_F(MDataExtractorTest, NodeUtilitiesAndTheTextDump)
{
    CMTreeNode total(CMTreeNode::kTotalMerchLevel, 0, "Total Merchandise");
    ASSERT_EQ(total.LoadChildren(s_db.get(), Level(13), 1, CMTreeNode::MerchTree), 1);
    int count = 0;
    total.NodesInSubTree(count);
    EXPECT_EQ(count, 5);
    CMTreeNode* hot = total.FindNode(Level(13), 31);
    ASSERT_NE(hot, nullptr);
    EXPECT_EQ(total.IsInTree(Level(13), 99), 0);
    EXPECT_EQ(hot->GetParentAtLevel(Level(13)), hot);
    EXPECT_EQ(hot->GetParentAtLevel(Level(11)), total.FindNode(Level(11), 1));
    EXPECT_EQ(hot->GetParentAtLevel(CMTreeNode::kTotalMerchLevel), &total);
    EXPECT_EQ(total.FindNode(Level(11), 1)->GetParentAtLevel(Level(13)), nullptr) << "a level below the node";
    std::vector<CMTreeNode*> third;
    total.GetNodesAtLevel(Level(13), third);
    EXPECT_EQ(third.size(), 2u);
    EXPECT_EQ(total.GetLowestAllowedLevel(s_db.get(), Level(15), CMTreeNode::MerchTree), Level(13));
    EXPECT_EQ(total.GetLowestAllowedLevel(s_db.get(), Level(12), CMTreeNode::MerchTree), Level(12));
    EXPECT_EQ(total.GetLowestAllowedLevel(s_db.get(), Level(12), 5), HL_NONE);

    const std::string path = ::testing::TempDir() + "modeling_tree.txt";
    auto readBack = [&] {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    hot->SubTreeToTextFile(path.c_str());
    EXPECT_EQ(readBack(), "Hot Cereal\n");
    CMTreeNode upper(CMTreeNode::kTotalMerchLevel, 0, "Total Merchandise");
    ASSERT_EQ(upper.LoadChildren(s_db.get(), Level(12), 1, CMTreeNode::MerchTree), 1);
    upper.SubTreeToTextFile(path.c_str());
    EXPECT_EQ(readBack(), "Total Merchandise\n\tGrocery\n\t\tCereal\n");
    std::remove(path.c_str());

    CMTreeNode chain(Level(1), 1, "CH");
    ASSERT_EQ(chain.LoadChildren(s_db.get(), Level(4), 1, CMTreeNode::LocationTree), 1);
    count = 0;
    chain.NodesInSubTree(count);
    EXPECT_EQ(count, 6);
    EXPECT_EQ(chain.GetLowestAllowedLevel(s_db.get(), Level(7), CMTreeNode::LocationTree), Level(4))
        << "stores are the last level with rows under the chain";
    CMTreeNode* store = chain.FindNode(Level(4), 100);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetLowestAllowedLevel(s_db.get(), Level(4), CMTreeNode::LocationTree), Level(4));
}

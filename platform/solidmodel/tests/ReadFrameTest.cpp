// What a physical object keeps of its cell's values while a read frame is open.
#include "PObject.h"
#include "PValueSource.h"

#include <gtest/gtest.h>

#include <map>

namespace {

const WORD kFacingsWide = 403;

// A cell's values, counting how often each is asked.
class CountedValues : public PValueSource {
public:
    BOOL GetPhysicalValue(WORD appField, double& value) const override
    {
        ++asked[appField];
        auto found = fields.find(appField);
        if (found == fields.end())
            return FALSE;
        value = found->second;
        return TRUE;
    }
    std::map<WORD, double> fields;
    mutable std::map<WORD, int> asked;
};

class ReadFrames : public ::testing::Test {
protected:
    void SetUp() override
    {
        cell.fields[kFacingsWide] = 3;
        object.SetCell(&cell);
    }
    CountedValues cell;
    PObject object{4};
};

TEST_F(ReadFrames, WithoutAFrameEveryReadAsksTheCell)
{
    EXPECT_EQ(object.GetInt(kFacingsWide), 3);
    EXPECT_EQ(object.GetInt(kFacingsWide), 3);
    EXPECT_EQ(cell.asked[kFacingsWide], 2);
    EXPECT_FALSE(PReadFrame::IsOpen());
}

TEST_F(ReadFrames, InAFrameAValueAndAMissingValueAreAskedOnce)
{
    PReadFrame frame;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(object.GetInt(kFacingsWide), 3);
        EXPECT_EQ(object.GetFloat(404), 0.0f);  // the cell has none
    }
    EXPECT_EQ(cell.asked[kFacingsWide], 1);
    EXPECT_EQ(cell.asked[404], 1);
    // The model fields are the object's own: never asked of the cell.
    EXPECT_EQ(object.GetDouble(PObject::posX), 0.0);
    EXPECT_EQ(cell.asked.count(PObject::posX), 0u);
}

TEST_F(ReadFrames, AValueChangedBetweenFramesShowsInTheNext)
{
    {
        PReadFrame frame;
        EXPECT_EQ(object.GetInt(kFacingsWide), 3);
    }
    cell.fields[kFacingsWide] = 5;
    {
        PReadFrame frame;
        EXPECT_EQ(object.GetInt(kFacingsWide), 5);
        // A change the frame is not told of shows only in the next frame.
        cell.fields[kFacingsWide] = 6;
        EXPECT_EQ(object.GetInt(kFacingsWide), 5);
    }
    PReadFrame frame;
    EXPECT_EQ(object.GetInt(kFacingsWide), 6);
}

TEST_F(ReadFrames, AWriteInsideAFrameShowsAtOnce)
{
    PReadFrame outer;
    EXPECT_EQ(object.GetInt(kFacingsWide), 3);
    // A writer says so ...
    cell.fields[kFacingsWide] = 7;
    PReadFrame::Invalidate();
    EXPECT_EQ(object.GetInt(kFacingsWide), 7);
    // ... and so does a write into any object, also in a nested frame.
    PObject other(4);
    {
        PReadFrame inner;
        cell.fields[kFacingsWide] = 8;
        other.SetValue(PObject::width, 1);
        EXPECT_EQ(object.GetInt(kFacingsWide), 8);
    }
    EXPECT_TRUE(PReadFrame::IsOpen());
    // The object's own value stands before the cell's.
    object.SetValue(kFacingsWide, 2);
    EXPECT_EQ(object.GetInt(kFacingsWide), 2);
    object.RemoveValue(kFacingsWide);
    EXPECT_EQ(object.GetInt(kFacingsWide), 8);
    EXPECT_EQ(cell.asked[kFacingsWide], 4);
}

TEST_F(ReadFrames, AnotherCellIsAskedAfresh)
{
    PReadFrame frame;
    EXPECT_EQ(object.GetInt(kFacingsWide), 3);
    CountedValues second;
    second.fields[kFacingsWide] = 9;
    object.SetCell(&second);
    EXPECT_EQ(object.GetInt(kFacingsWide), 9);
}

}  // namespace

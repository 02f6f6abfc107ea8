// The wait-cursor guard and the member callback.
#include "display/surfaces/BusyCursor.h"

#include <gtest/gtest.h>

#include "display/windows/MemberCallback.h"
#include "platform/core/Application.h"
#include "tests/platform/HeadlessFixture.h"

using namespace platform;

class BusyCursorTest : public HeadlessTest {};

TEST_F(BusyCursorTest, RestoresThePreviousCursorOnce) {
    const Cursor move(Surface(4, 4, Rgb(1, 2, 3)), {1, 1}, kWhite);
    const Cursor other(Surface(4, 4, Rgb(3, 2, 1)), {1, 1}, kWhite);
    App().SetCursor(move);
    {
        CBusyCursor busy;
        EXPECT_EQ(Backend().GetShownCursor().GetKind(), Cursor::Kind::kWait);
        // An early restore uses the guard up: it brings back the cursor found at construction, and
        // neither a second call nor the destructor may do so again.
        busy.Restore();
        EXPECT_EQ(Backend().GetShownCursor(), move);
        // Later restores, and the end of the scope, leave a cursor set since alone.
        App().SetCursor(other);
        busy.Restore();
        EXPECT_EQ(Backend().GetShownCursor(), other);
    }
    EXPECT_EQ(Backend().GetShownCursor(), other);
    { CBusyCursor busy; }
    // Here Restore is not called, so the destructor alone must replace the wait cursor with the
    // one shown before.
    EXPECT_EQ(Backend().GetShownCursor(), other);
}

TEST(MemberCallbackTest, InvokeCallsTheOwnersOperation) {
    struct Frame {
        int clicks = 0;
        // One operation returns int and the other void, so both forms must fit behind the same
        // CMemberCallback type; Invoke drops the result.
        int OnClick() { return ++clicks; }
        void OnSelect() { clicks += 10; }
    } frame;
    std::unique_ptr<CMemberCallback> click = NewMemberCallback(&frame, &Frame::OnClick);
    std::unique_ptr<CMemberCallback> select = NewMemberCallback(&frame, &Frame::OnSelect);
    click->Invoke();
    click->Invoke();
    select->Invoke();
    // Two clicks add 1 each and the selection adds 10, all on the same frame object: 1 + 1 + 10 =
    // 12.
    EXPECT_EQ(frame.clicks, 12);
}

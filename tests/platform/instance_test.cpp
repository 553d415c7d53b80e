/*
 * Checks the life of a window behind a program-wide name. The first touch builds and loads it,
 * loaded() looks without building, Unload() empties the name and defers the deletion, and
 * release() empties the name but leaves the window alone. Tests send the deferred deletes
 * themselves where they need the object really gone.
 */
#include "platform/Form.h"
#include "platform/Instance.h"
#include "support/GameTest.h"

#include <QApplication>
#include <QPointer>

namespace {

// A window that notes its loads, and whose Load handler can look at its own
// program-wide name.
class NoteForm : public Form {
public:
    // Static, so that the count runs across the successive windows behind one name; SetUp() sets
    // it back.
    static inline int loads = 0;
    static inline std::function<void()> onLoad;

    int value = 0;

    void unloadFromOwnHandler()
    {
        // handler() wraps the lambda and the result is called at once, so the unload happens while
        // a handler of this very window is running.
        handler([this] {
            Unload();
            // Still a valid object here, though unloaded.
            value = 42;
        })();
    }

protected:
    void Form_Load() override
    {
        ++loads;
        if (onLoad)
            onLoad();
    }
};

// The function only says how to build a window; it runs at a touch, not when the name is defined.
Instance<NoteForm> frmNote{[] { return new NoteForm; }};

class InstanceTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        NoteForm::loads = 0;
        NoteForm::onLoad = nullptr;
    }
    void TearDown() override
    {
        // The name outlives the single test, so it is emptied here and the next test starts with a
        // first touch.
        frmNote.release();
        GameTest::TearDown();
    }
};

}  // namespace

TEST_F(InstanceTest, FirstTouchCreatesAndLoadsInsideTheTouchingCode)
{
    NoteForm* seenInsideLoad = nullptr;
    // The name must already be filled during Load. If it were empty, a handler touching its own
    // window would start a second load.
    NoteForm::onLoad = [&] { seenInsideLoad = frmNote.loaded(); };
    EXPECT_EQ(frmNote.loaded(), nullptr);

    frmNote->setLeft(150);  // a touch

    EXPECT_EQ(NoteForm::loads, 1);
    ASSERT_NE(frmNote.loaded(), nullptr);
    EXPECT_EQ(seenInsideLoad, frmNote.loaded()) << "the name refers to the window while its Load handler runs";
    frmNote->setTop(0);
    EXPECT_EQ(NoteForm::loads, 1) << "a loaded window is not loaded again";
}

TEST_F(InstanceTest, UnloadDestroysAndTheNextTouchLoadsAfresh)
{
    frmNote->value = 7;
    QPointer<NoteForm> first = &frmNote.get();
    frmNote->Unload();
    EXPECT_EQ(frmNote.loaded(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull()) << "unloading destroys the window";

    // The 7 written above went with the old window, and this touch raises the load count to 2.
    EXPECT_EQ(frmNote->value, 0) << "the next touch builds a fresh window";
    EXPECT_EQ(NoteForm::loads, 2);
}

TEST_F(InstanceTest, ReleasingAnOpenWindowLeavesItOpenAndWorking)
{
    frmNote->Show();
    QPointer<NoteForm> released = &frmNote.get();
    frmNote.release();
    frmNote.release();  // releasing an empty name does nothing

    ASSERT_FALSE(released.isNull());
    EXPECT_TRUE(released->isVisible());
    EXPECT_TRUE(released->isLoaded());
    released->setLeft(300);
    EXPECT_FLOAT_EQ(released->Left(), 300.0f);

    // The released window still exists, but the empty name knows nothing of it and builds a second
    // one.
    frmNote->Show();
    EXPECT_NE(frmNote.loaded(), released.data()) << "the name no longer refers to the released window";
    EXPECT_EQ(NoteForm::loads, 2);
}

TEST_F(InstanceTest, AHandlerMayUnloadItsOwnWindow)
{
    QPointer<NoteForm> form = &frmNote.get();
    form->unloadFromOwnHandler();
    // Returning from the handler does not delete the window by itself; that waits for the deferred
    // delete sent below.
    ASSERT_FALSE(form.isNull());
    EXPECT_EQ(form->value, 42);
    EXPECT_FALSE(form->isLoaded());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull()) << "destroyed once the handler has returned";
}

TEST_F(InstanceTest, TheProgramEndsWhenItsLastWindowIsGone)
{
    frmNote->Show();
    frmNote->Unload();
    EXPECT_EQ(fakes().termination.lastWindowGoneCount, 0) << "not inside the handler that closed it";
    // The count is raised from the event loop, so a window opened later in the same handler could
    // still keep the program going.
    QCoreApplication::processEvents();
    EXPECT_EQ(fakes().termination.lastWindowGoneCount, 1);
}

/*
 * Puts made-up SDL events in the queue and checks what the host turns them into: stage
 * coordinates, key codes, touches and activation changes. A test calls open() to choose desktop or
 * mobile simulation, pushes events with the small helpers, then calls deliver() and examines what
 * the listeners recorded in received and activations. The window is wider than the stage, so
 * pointer positions also show whether the letterbox offset is taken off.
 */
#include "platform/SdlHost.hpp"
#include "platform/Clock.hpp"
#include "platform/PersistentObjects.hpp"
#include "platform/Runtime.hpp"
#include "platform/Stage.hpp"
#include "platform/SystemService.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace platform;

// Pushes SDL events as a user would cause them and records what the stage receives.
class SdlHostInput : public ::testing::Test {
protected:
    // A separate call instead of SetUp(), because the mode has to be in the options before the
    // host is constructed.
    void open(bool isMobileSimulation)
    {
        SdlHost::Options options;
        options.isHidden = true;
        options.windowWidth = 1600; // stage 1280 x 720 sits at x 160..1440
        options.windowHeight = 720;
        options.isMobileSimulation = isMobileSimulation;
        host = std::make_unique<SdlHost>(options);
        if (!host->isOpen()) GTEST_SKIP() << "no OpenGL context (run under xvfb-run)";
        runtime = std::make_unique<Runtime>(Runtime::Services{&clock, nullptr, &system, &persistent, nullptr});
        // Drains the queue before the listeners are attached, so that events from creating the
        // window do not end up in the recordings.
        host->pumpEvents(*runtime); // whatever the window itself produced
        for (EventType type : {EventType::MOUSE_DOWN, EventType::MOUSE_MOVE, EventType::MOUSE_UP,
                               EventType::MOUSE_WHEEL, EventType::TOUCH_BEGIN, EventType::TOUCH_MOVE,
                               EventType::TOUCH_END, EventType::KEY_DOWN, EventType::KEY_UP, EventType::TEXT_INPUT})
            runtime->stage().addEventListener(type, [this](InputEvent& event) { received.push_back(event); });
        // The listeners capture the fixture, which outlives the runtime because TearDown()
        // destroys the runtime first.
        runtime->addActivationListener([this](bool isActive) { activations.push_back(isActive); });
    }
    void TearDown() override
    {
        // Reverse order of creation: the runtime goes before the host.
        runtime.reset();
        host.reset();
    }

    // SDL copies the event into its queue, so the address of a local is enough. SDL_PushEvent()
    // returns 1 when the event was queued, 0 when a filter dropped it and a negative value on
    // error.
    static void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    static void mouseButton(Uint32 type, Uint8 button, int x, int y)
    {
        SDL_Event event{};
        event.type = type;
        event.button.button = button;
        event.button.x = x;
        event.button.y = y;
        push(event);
    }
    // The state is the mask of buttons held during the motion; 0 means that none is pressed.
    static void mouseMotion(int x, int y, Uint32 state)
    {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.x = x;
        event.motion.y = y;
        event.motion.state = state;
        push(event);
    }
    static void key(Uint32 type, SDL_Keycode sym)
    {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = sym;
        push(event);
    }
    static void window(Uint8 what)
    {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        push(event);
    }
    void deliver()
    {
        // A false result means that the application should quit, which no test calling deliver()
        // expects. Recordings are read only after both the pump and the tick.
        ASSERT_TRUE(host->pumpEvents(*runtime));
        runtime->tick();
    }

    // The runtime receives pointers to these three services. Declared before it, they are
    // destroyed after it.
    ManualClock clock;
    RecordingSystemService system;
    MemoryPersistentObjects persistent;
    std::unique_ptr<SdlHost> host;
    std::unique_ptr<Runtime> runtime;
    std::vector<InputEvent> received;
    std::vector<bool> activations;
};

TEST_F(SdlHostInput, DesktopMouseGoesThroughTheLetterboxAndKeysTakeTheirCodes)
{
    open(false);
    mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 960, 360);
    mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 960, 360); // not a pointer press
    mouseMotion(160, 0, 0);
    mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1440, 720);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 1;
    push(wheel);
    deliver();
    // Five events went in and four come out, in the order pushed, as the right button is dropped.
    // Window x 960 becomes stage x 960 - 160 = 800, and the edges 160 and 1440 become 0 and 1280.
    ASSERT_EQ(received.size(), 4u);
    EXPECT_EQ(received[0].type, EventType::MOUSE_DOWN);
    EXPECT_DOUBLE_EQ(received[0].stageX, 800);
    EXPECT_DOUBLE_EQ(received[0].stageY, 360);
    EXPECT_EQ(received[1].type, EventType::MOUSE_MOVE);
    EXPECT_DOUBLE_EQ(received[1].stageX, 0);
    EXPECT_DOUBLE_EQ(received[1].stageY, 0);
    EXPECT_EQ(received[2].type, EventType::MOUSE_UP);
    EXPECT_DOUBLE_EQ(received[2].stageX, 1280);
    EXPECT_EQ(received[3].type, EventType::MOUSE_WHEEL);
    // One wheel notch in SDL counts as a delta of 3 on the stage.
    EXPECT_DOUBLE_EQ(received[3].wheelDelta, 3);

    // Emptied so that the indices below start at the first key.
    received.clear();
    // SDL names letter keys by their lowercase character, while the stage expects the uppercase
    // code: 'a' has to arrive as 'A'. Digits are the same in both.
    const std::pair<SDL_Keycode, std::uint32_t> keys[] = {
        {SDLK_a, 'A'},
        {SDLK_z, 'Z'},
        {SDLK_5, '5'},
        {SDLK_LEFT, KeyCode::LEFT},
        {SDLK_DOWN, KeyCode::DOWN},
        {SDLK_SPACE, KeyCode::SPACE},
        {SDLK_RETURN, KeyCode::ENTER},
        {SDLK_BACKSPACE, KeyCode::BACKSPACE},
        {SDLK_ESCAPE, KeyCode::ESCAPE},
    };
    for (auto [sym, code] : keys)
        key(SDL_KEYDOWN, sym);
    key(SDL_KEYUP, SDLK_a);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The event holds its text in a fixed array, so the copy is bounded by that array's size.
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "가");
    push(text);
    deliver();
    // Nine presses, one release and one text event make 11. Typed text arrives as an event of its
    // own, apart from the key codes.
    ASSERT_EQ(received.size(), std::size(keys) + 2);
    for (size_t i = 0; i < std::size(keys); ++i) {
        EXPECT_EQ(received[i].type, EventType::KEY_DOWN);
        EXPECT_EQ(received[i].keyCode, keys[i].second) << "key " << i;
    }
    EXPECT_EQ(received[std::size(keys)].type, EventType::KEY_UP);
    EXPECT_EQ(received.back().type, EventType::TEXT_INPUT);
    EXPECT_EQ(received.back().text, "가");
}

TEST_F(SdlHostInput, FocusAndMinimizingSwitchActivationOnce)
{
    open(false);
    window(SDL_WINDOWEVENT_FOCUS_LOST);
    window(SDL_WINDOWEVENT_MINIMIZED);
    deliver();
    window(SDL_WINDOWEVENT_RESTORED);
    window(SDL_WINDOWEVENT_FOCUS_GAINED);
    deliver();
    // Four window events lead to only two notifications: losing focus and being minimized count as
    // one change, and so do restoring and regaining focus.
    EXPECT_EQ(activations, (std::vector<bool>{false, true}));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    // Pumped directly, because deliver() asserts that the result is true.
    EXPECT_FALSE(host->pumpEvents(*runtime));
}

TEST_F(SdlHostInput, MobileSimulationSendsTouchesAndTheBackKey)
{
    open(true);
    mouseMotion(500, 100, 0); // no touch is down: nothing moves
    mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 960, 360);
    // With the left button held, the motion counts as a moving touch: 970 - 160 = stage x 810.
    mouseMotion(970, 360, SDL_BUTTON_LMASK);
    mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 970, 360);
    key(SDL_KEYDOWN, SDLK_ESCAPE);
    deliver();
    EXPECT_TRUE(runtime->isTouchMode);
    // Of the five events pushed, the motion before the press leaves no trace.
    ASSERT_EQ(received.size(), 4u);
    EXPECT_EQ(received[0].type, EventType::TOUCH_BEGIN);
    EXPECT_EQ(received[0].touchPointId, 1);
    EXPECT_DOUBLE_EQ(received[0].stageX, 800);
    EXPECT_EQ(received[1].type, EventType::TOUCH_MOVE);
    EXPECT_DOUBLE_EQ(received[1].stageX, 810);
    EXPECT_EQ(received[2].type, EventType::TOUCH_END);
    EXPECT_EQ(received[3].type, EventType::KEY_DOWN);
    // The Escape key stands in for the device's back key in this mode; on the desktop the same key
    // gives KeyCode::ESCAPE.
    EXPECT_EQ(received[3].keyCode, KeyCode::BACK);
}

} // namespace

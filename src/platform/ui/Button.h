#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/data/Fields.h"
#include "platform/data/SceneCall.h"

namespace zt {

// A control the player presses. Its handlers come from two places: the scene's
// "onClick" calls (`sceneCalls`) and handlers that code adds to `onClick`. A press runs
// the scene's calls first, in file order, then the code's handlers, in the order they
// were added. The button draws nothing itself: its object's Image and Text do.
class Button : public ComponentOf<Button> {
public:
    static void Describe(Fields<Button>& f);

    Button() = default;
    // A copy keeps the scene's calls but not the handlers code added to the original:
    // those were bound to the original's objects.
    Button(const Button& other);

    bool interactable = true;
    std::vector<SceneCall> sceneCalls; // the scene field "onClick"
    Event<> onClick;

    // Whether a press would be taken now: the object is live and active in the hierarchy,
    // the button is enabled and interactable, and no canvas above it is disabled.
    bool pressable() const;

    // A player's press. Does nothing and returns false unless pressable(). Otherwise every
    // handler bound when the press begins runs, even if an earlier one deactivates,
    // disables or destroys the button: the press has been made. Returns true.
    bool Click();
};

} // namespace zt

#pragma once
#include <string>

#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDrawItem.h"

namespace zt {

// How the screens dress the scenes' plain widgets: which buttons are the warm primary
// ones, which are round touch controls or level tiles, which labels are HUD counters with
// an icon and a backing plate, and how big and where a caption sits. Scenes give plain
// white images and default labels; the look is decided here, from the widgets' kind and
// the objects' names, so every screen follows one style. Values a scene does set (a
// colour other than white on an image or black on a label, a font size other than the
// default, an alignment other than top-left) are kept.
class WidgetLook {
public:
    // Locked: cannot be pressed. Dimmed: can, but leads nowhere from here (the shop's
    // arrow at the end of its carousel): drawn greyed as a locked one.
    enum class Tone { Primary, Secondary, Danger, Reward, Hud, Fire, Locked, Dimmed };
    enum class Shape { Rounded, Round, Tile };
    // The HUD counters drawn with an icon on a plate (and the shop's price, with its coin).
    enum class Badge { None, Gold, Humans, Zombies, Level, Ammo };

    // A button's colours by its part on the screen (a button whose image has a colour of
    // its own, see hasOwnColour, is filled with that instead).
    static Tone toneOf(const Engine& engine, const UiDrawItem& item);
    static Shape shapeOf(const UiDrawItem& item);
    // Whether the button is a level tile the player cannot open yet (a lock is drawn).
    static bool lockedLevel(const UiDrawItem& item);
    // Whether the button is drawn greyed, caption and all: not pressable, or pressable but
    // leading nowhere from the screen as it stands (Tone::Dimmed).
    static bool greyed(const Engine& engine, const Button& button);

    static Badge badgeOf(const std::string& objectName);

    // The button a label belongs to: on its own object, or on the parent it fills (a label
    // without a layout of its own). Null for a free label.
    static const Button* buttonOf(const UiDrawItem& item);
    // The button a picture stands on: the nearest parent carrying one (an options row's
    // on/off switch). Null for a picture on no button, and for a button's own image.
    static const Button* hostOf(const UiDrawItem& item);

    // Pixel height of a label's text. A label left at the default size on a button is
    // fitted to the button; any other is the scene's size scaled with the screen.
    static float textPixels(const Text& text, const UiDrawItem& item);
    // A label left at the default top-left follows its layout instead: a caption filling
    // its button is centred on it; a label with a layout is centred in its rectangle's
    // height and kept to the edge its pivot pins (left, middle or right). A scene that
    // sets any other alignment gets it as written.
    static TextAlignment alignmentOf(const Text& text, const UiDrawItem& item);
    // Whether the label keeps the scene's colour (anything but the default black).
    static bool hasOwnColour(const Text& text);
    // Whether the image keeps the scene's colour (anything but the default white).
    static bool hasOwnColour(const Image& image);
    // Titles (large labels) are drawn with a heavier shadow and an accent rule.
    static bool isTitle(const Text& text);

    // A plain image filling (nearly) the whole screen that shields the game below it: a
    // loading or help screen, drawn as the menus' backdrop.
    static bool isCurtain(const UiDrawItem& item, Vec2 screenSize);
    // A smaller shielding panel (the pause panel): the screen around it is dimmed.
    static bool isModalPanel(const UiDrawItem& item, Vec2 screenSize);
};

} // namespace zt

/*
 * Runs the hospital lobby, a strip of three screens (waiting room, room 1, room 2) that scrolls by
 * moving the whole layer. A patient is drawn at random behind the door, takes a free place when
 * the door is tapped, goes to a free bed when tapped there, and leaves the bed for a random
 * treatment on the next tap. The hospital variables and char_gl hold who is where, apart from the
 * sprites, so init can rebuild the scene from them. Each step must therefore update sprites, place
 * flags and hospital entries together.
 */
#include "WelcomeScreen.h"

#include "AppDelegate.h"
#include "AppGlobals.h"
#include "MenuPanel.h"
#include "Navigation.h"
#include "TreatmentTable.h"
#include "demoClass.h"

#include "engine/actions/Animate.h"
#include "engine/actions/IntervalActions.h"
#include "engine/actions/RepeatForever.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Sprite.h"
#include "engine/runtime/Runtime.h"

#include <algorithm>

using namespace engine;

namespace {

// Sprites are hidden by moving them far away instead of making them invisible. The hit tests use
// bounding boxes, so a parked sprite cannot be tapped either.
constexpr Vec2 kParked{10000, 10000};
constexpr Vec2 kBedParked{100000, 100000};
constexpr Vec2 kDoorStand{221, 456};
// Indexed by place minus 1. Place 1 is the rightmost seat, and places are filled in the order 1,
// 2, 3.
constexpr Vec2 kSeats[WelcomeScreen::kPlaces] = {{742, 263}, {459, 263}, {252, 263}};
// The door's tap area, in design units, edges excluded.
constexpr Rect kDoorArea{{95, 300}, {225, 300}};
// The layer rests at three x positions: 0 for the waiting room, -1024 * sx for room 1 and -2048 *
// sx for room 2.
constexpr float kRoomWidth = 1024;
constexpr int kScrollTag = 1; // the lobby layer's scroll move

// Positions count along the whole strip, not from the room's own edge: room 1 covers 1024 to 2048
// and room 2 covers 2048 to 3072 in design units.
struct BedRow {
    int room;
    Vec2 bed;  // back and front sprites
    Vec2 body; // the patient lying in it
    Vec2 face;
};
constexpr BedRow kBedRows[WelcomeScreen::kBeds] = {
    {1, {1300, 220}, {1293, 254}, {1288, 362}},
    {1, {1775, 220}, {1783, 259}, {1775, 367}},
    {2, {2325, 220}, {2317, 254}, {2312, 362}},
    {2, {2800, 220}, {2807, 259}, {2799, 367}},
};

// Tells changeDecoration what to repaint. A Button changes its own picture, while the other kinds
// keep theirs and repaint a wall, a floor or the two halves of a bed.
enum class Piece { Button, Wall, Floor, Bed };

struct DecorationRow {
    int room;
    const char* image;
    Vec2 position;
    Piece piece;
    const char* pattern;      // %d = design number
    const char* frontPattern; // beds only
    int bed;                  // beds only: 0 to 3
    // The design that the first tap will show, not the one on screen at the start.
    int firstCounter;
    bool keepsTouches; // an ordinary menu: a drag cannot start on it
};

// In the order the buttons are added to their room; a bed's sprites follow its button.
constexpr DecorationRow kDecorationRows[WelcomeScreen::kDecorations] = {
    {1,
     "roomview_table_1.png",
     {1530, 176},
     Piece::Button,
     "roomview_table_%d.png",
     nullptr,
     -1,
     2,
     true},
    {1,
     "roomview_bedchange.png",
     {1300, 470},
     Piece::Bed,
     "roomview_bed_%d_1.png",
     "roomview_bed_%d_2.png",
     0,
     2,
     false},
    {1,
     "roomview_bedchange.png",
     {1730, 470},
     Piece::Bed,
     "roomview_bed_%d_1.png",
     "roomview_bed_%d_2.png",
     1,
     2,
     false},
    {1,
     "roomview_window_1.png",
     {1500, 450},
     Piece::Button,
     "roomview_window_%d.png",
     nullptr,
     -1,
     2,
     false},
    {1,
     "roomview_flowerpot_1.png",
     {1530, 327},
     Piece::Button,
     "roomview_flowerpot_%d.png",
     nullptr,
     -1,
     2,
     false},
    {1,
     "roomview_light_1.png",
     {1240, 590},
     Piece::Button,
     "roomview_light_%d.png",
     nullptr,
     -1,
     2,
     false},
    {1,
     "roomview_light_1.png",
     {1750, 590},
     Piece::Button,
     "roomview_light_%d.png",
     nullptr,
     -1,
     2,
     false},
    {1,
     "roomview_fan_1.png",
     {1537, 630},
     Piece::Button,
     "roomview_fan_%d.png",
     nullptr,
     -1,
     2,
     false},
    {1,
     "roomview_floor_btn.png",
     {1500, 45},
     Piece::Floor,
     "roomview_wall%d_2.png",
     nullptr,
     -1,
     2,
     false},
    {1,
     "roomview_wall_btn.png",
     {1900, 525},
     Piece::Wall,
     "roomview_wall%d_1.png",
     nullptr,
     -1,
     2,
     false},
    {2,
     "roomview_table_1.png",
     {2554, 176},
     Piece::Button,
     "roomview_table_%d.png",
     nullptr,
     -1,
     2,
     false},
    {2,
     "roomview_bedchange.png",
     {2325, 430},
     Piece::Bed,
     "roomview_bed_%d_1.png",
     "roomview_bed_%d_2.png",
     2,
     2,
     false},
    {2,
     "roomview_bedchange.png",
     {2754, 420},
     Piece::Bed,
     "roomview_bed_%d_1.png",
     "roomview_bed_%d_2.png",
     3,
     2,
     false},
    {2,
     "roomview_window_1.png",
     {2524, 450},
     Piece::Button,
     "roomview_window_%d.png",
     nullptr,
     -1,
     2,
     false},
    {2,
     "roomview_flowerpot_1.png",
     {2554, 327},
     Piece::Button,
     "roomview_flowerpot_%d.png",
     nullptr,
     -1,
     2,
     false},
    {2,
     "roomview_light_1.png",
     {2264, 590},
     Piece::Button,
     "roomview_light_%d.png",
     nullptr,
     -1,
     2,
     false},
    {2,
     "roomview_light_1.png",
     {2774, 590},
     Piece::Button,
     "roomview_light_%d.png",
     nullptr,
     -1,
     2,
     false},
    {2,
     "roomview_fan_1.png",
     {2561, 630},
     Piece::Button,
     "roomview_fan_%d.png",
     nullptr,
     -1,
     2,
     false},
    // Room 2 shows wall and floor design 2 at first, yet its buttons start counting at 1.
    {2,
     "roomview_floor_btn.png",
     {2524, 45},
     Piece::Floor,
     "roomview_wall%d_2.png",
     nullptr,
     -1,
     1,
     false},
    {2,
     "roomview_wall_btn.png",
     {2924, 525},
     Piece::Wall,
     "roomview_wall%d_1.png",
     nullptr,
     -1,
     1,
     false},
};

// Replaces only the first %d and returns a pattern without one unchanged. With 3,
// "roomview_bed_%d_1.png" becomes "roomview_bed_3_1.png".
std::string withNumber(const char* pattern, int n) {
    std::string s = pattern;
    const auto at = s.find("%d");
    if (at != std::string::npos)
        s.replace(at, 2, std::to_string(n));
    return s;
}

// Keeps the order of the numbers given, so a descending list plays an animation backwards, as the
// closing door does.
std::vector<std::string> frames(const char* pattern, std::initializer_list<int> numbers) {
    std::vector<std::string> names;
    for (int n : numbers)
        names.push_back(withNumber(pattern, n));
    return names;
}

} // namespace

WelcomeScreen* WelcomeScreen::sm_pSharedApplication = nullptr;

// The newest lobby replaces an older one as the registered instance, even while the older one is
// still alive.
WelcomeScreen::WelcomeScreen() {
    sm_pSharedApplication = this;
}

WelcomeScreen::~WelcomeScreen() {
    // With exits emptying the stack, an older lobby may die after a newer one registered.
    if (sm_pSharedApplication == this)
        sm_pSharedApplication = nullptr;
    else
        logLine("WelcomeScreen: a lobby that is not the live one is being destroyed");
}

// Returns null, after logging, when no lobby is registered, so callers have to check the result.
WelcomeScreen* WelcomeScreen::sharedApplication() {
    if (!sm_pSharedApplication)
        logLine("WelcomeScreen::sharedApplication(): no lobby is alive");
    return sm_pSharedApplication;
}

// ---------------------------------------------------------------------------------------------
// Creation

bool WelcomeScreen::init() {
    demoClass::AISPromotion_ShowMoreButton();
    AppDelegate::ShowFullScreenAd();
    setBackKeyEnabled(true);
    tagCounter = 201;
    charCount = 1;
    setTouchEnabled(true);
    readWindowSize();
    // With zero here, the offsets added to the door, its light and the seats leave their positions
    // unchanged.
    I5Width = 0;

    // The order of these steps matters. The waiting layer and its patient sprites must exist
    // before showHospitalState moves them, and the room layers before the decorations and bed
    // patients are added to them.
    buildWaitingRoom();
    buildRoomLayers();
    buildRestOfWaitingRoom();
    pigAnimation();
    // This first call restores only the door and the places, because the bed sprites are not made
    // yet and the method stops at its bedBody check.
    showHospitalState();
    // A new patient is drawn only when nobody is recorded at the door; otherwise a rebuilt lobby
    // would put a second one there.
    if (hospital::doorPatient < 0)
        charDisplayDoor();
    buildDecorations(1);
    buildDecorations(2);
    bedCharacterCreate();
    showHospitalState(); // the beds need their patient sprites

    buildMenuPanel(50);
    applySoundFlag();
    sendScreenView("Welcome_Screen");
    demoClass::AISPromotion_ShowHomeScreenPopup(false);
    startBannerShrink();
    return true;
}

void WelcomeScreen::buildWaitingRoom() {
    waitingLayer = LayerColor::create({255, 255, 255, 255}, winSize.width, winSize.height);
    waitingLayer->setName("waiting");
    waitingLayer->setAnchorPoint({0.5f, 0.5f});
    addChild(waitingLayer, 1);
    background = addSprite("waiting_bg_1.png", 512, 384, 0, waitingLayer);
    // Patients get z 1, between the background at 0 and the foreground and door at 2, so someone
    // at the door is drawn behind both. seatAt raises a patient to z 5 to bring them forward.
    characterCreate();
    foreground = addSprite("waiting_bg_2.png", 512, 384, 2, waitingLayer);
    doorLight = addSprite("waiting_light_1.png", 194, 641, 5, waitingLayer);
    doorLight->setPositionX(doorLight->getPosition().x + static_cast<float>(I5Width));
}

void WelcomeScreen::characterCreate() {
    for (int k = 0; k < kCharacters; ++k) {
        const auto i = static_cast<std::size_t>(k);
        // Entries count from 0 but picture numbers from 1, so entry 0 uses welcome_char1_sad.png.
        // The same shift recurs wherever a patient picture is chosen.
        patientBody[i] =
            addSprite(withNumber("welcome_char%d_sad.png", k + 1), 0, 0, 1, waitingLayer);
        patientBody[i]->setPosition(kParked);
        patientBody[i]->setTag(tagCounter++);
        patientBody[i]->setName("patient" + std::to_string(k));
    }
    for (int k = 0; k < kCharacters; ++k) {
        const auto i = static_cast<std::size_t>(k);
        patientEyes[i] =
            addSprite(withNumber("welcome_eye_char%d_1.png", k + 1), 0, 0, 1, waitingLayer);
        patientEyes[i]->setPosition(kParked);
    }
}

void WelcomeScreen::buildRoomLayers() {
    // One room: its layer, then its wall and floor pictures at the room's centre and z.
    const auto buildRoom = [this](const char* name, const char* wall, const char* floor, float x,
                                  int z, engine::Sprite*& wallSprite,
                                  engine::Sprite*& floorSprite) {
        LayerColor* room = LayerColor::create({255, 0, 0, 255}, winSize.width, winSize.height);
        room->setName(name);
        room->setAnchorPoint({0.5f, 0.5f});
        // The room layer itself is not moved sideways; its contents are placed at strip positions
        // instead.
        addChild(room, 0);
        wallSprite = addSprite(wall, x, 384, z, room);
        wallSprite->setName("wall");
        floorSprite = addSprite(floor, x, 384, z, room);
        floorSprite->setName("floor");
        return room;
    };
    // The centre of room 1 is 1024 + 512 = 1536, and that of room 2 is 2048 + 512 = 2560.
    room1Layer = buildRoom("room1", "roomview_wall1_1.png", "roomview_wall1_2.png", 1536, 2,
                           room1Wall, room1Floor);
    room2Layer = buildRoom("room2", "roomview_wall2_1.png", "roomview_wall2_2.png", 2560, 3,
                           room2Wall, room2Floor);
}

void WelcomeScreen::buildRestOfWaitingRoom() {
    door = addSprite("waiting_door_animation_1.png", 179, 417, 2, waitingLayer);
    door->setName("door");
    door->setPositionX(door->getPosition().x + static_cast<float>(I5Width));
    floorLines[0] = addSprite("waiting_line_1.png", 575, 270, 5, waitingLayer);
    floorLines[1] = addSprite("waiting_line_2.png", 596, 210, 5, waitingLayer);
    floorLines[2] = addSprite("waiting_line_3.png", 618, 144, 20, waitingLayer);
    pig = addSprite("waiting_pig_1.png", 916, 307, 5, waitingLayer);
    pigEyes = addSprite("welcome_pig_eye_animation_15.png", 906, 374, 5, waitingLayer);
    table = addSprite("waiting_table.png", 900, 200, 5, waitingLayer);
    bag = addSprite("waiting_bag.png", 905, 245, 5, waitingLayer);
    bag->setName("bag");
    for (int p = 0; p < kPlaces; ++p) {
        const auto i = static_cast<std::size_t>(p);
        // The markers are never seen. They give each place a tap area the size of this picture,
        // and touchBegan reads their bounding boxes although they are invisible.
        placeMarker[i] =
            addSprite("welcome_char1_sad.png", kSeats[i].x, kSeats[i].y, 5, waitingLayer);
        placeMarker[i]->setPositionX(placeMarker[i]->getPosition().x - static_cast<float>(I5Width));
        placeMarker[i]->setVisible(false);
    }
}

void WelcomeScreen::pigAnimation() {
    std::vector<std::string> pigFrames = {"waiting_pig_1.png", "waiting_pig_2.png"};
    // The loop has nine frames of 0.3 s, so the second picture shows for 0.3 s in every 2.7 s.
    pigFrames.insert(pigFrames.end(), 7, "waiting_pig_1.png");
    pig->runAction(RepeatForever::create(Animate::create(Animation::create(pigFrames, 0.3f))));

    std::vector<std::string> eyeFrames;
    for (int i = 1; i <= 15; ++i)
        eyeFrames.push_back(withNumber("welcome_pig_eye_animation_%d.png", i));
    for (int i = 15; i >= 1; --i)
        eyeFrames.push_back(withNumber("welcome_pig_eye_animation_%d.png", i));
    // Fifteen frames forward, fifteen back and thirty still make 60 frames of 0.1 s: three seconds
    // of movement, then three of rest.
    eyeFrames.insert(eyeFrames.end(), 30, "welcome_pig_eye_animation_1.png");
    pigEyes->runAction(RepeatForever::create(Animate::create(Animation::create(eyeFrames, 0.1f))));

    doorLight->runAction(RepeatForever::create(Animate::create(Animation::create(
        {"waiting_light_1.png", "waiting_light_2.png", "waiting_light_1.png"}, 0.3f))));
}

// Adds the buttons of one room. The table index d identifies a decoration throughout: it selects
// the item, menu and counter slots, names the button and is what the callback passes to
// changeDecoration.
void WelcomeScreen::buildDecorations(int room) {
    LayerColor* layer = room == 1 ? room1Layer : room2Layer;
    for (int d = 0; d < kDecorations; ++d) {
        const DecorationRow& row = kDecorationRows[d];
        if (row.room != room)
            continue;
        const auto i = static_cast<std::size_t>(d);
        // d is captured by value, so each button keeps its own index after the loop has moved on.
        MenuItemSprite* item =
            makeItemWith(row.image, row.image, [this, d] { changeDecoration(d); });
        item->setScaleX(sx);
        item->setScaleY(sy);
        Menu* menu =
            row.keepsTouches ? Menu::createWithArray({item}) : MenuPanel::createWithArray({item});
        menu->setPosition(at(row.position.x, row.position.y));
        layer->addChild(menu, 5);
        decorationItems[i] = item;
        item->setName("decoration" + std::to_string(d));
        decorationMenus[i] = menu;
        decorationCounter[i] = row.firstCounter;
        if (row.piece == Piece::Bed) {
            const auto b = static_cast<std::size_t>(row.bed);
            // The back half goes to z 5 and the front half to z 10. The patient sprites are also
            // at z 5, so the front half covers them and they appear to lie in the bed.
            bedBack[b] =
                addSprite("roomview_bed_1_1.png", kBedRows[b].bed.x, kBedRows[b].bed.y, 5, layer);
            bedBack[b]->setName("bed" + std::to_string(b));
            bedFront[b] =
                addSprite("roomview_bed_1_2.png", kBedRows[b].bed.x, kBedRows[b].bed.y, 10, layer);
        }
    }
}

// Makes one body and one face per bed, parked until a patient arrives. The picture of character 1
// is only a start value; PlaceInRoom and showHospitalState set the right one.
void WelcomeScreen::bedCharacterCreate() {
    for (int b = 0; b < kBeds; ++b) {
        const auto i = static_cast<std::size_t>(b);
        LayerColor* layer = kBedRows[i].room == 1 ? room1Layer : room2Layer;
        bedBody[i] = addSprite("roomview_body_char_1.png", 0, 0, 5, layer);
        bedBody[i]->setName("bedPatient" + std::to_string(b));
        bedBody[i]->setPosition(kBedParked);
        bedFace[i] = addSprite("roomview_face_char_1.png", 0, 0, 5, layer);
        bedFace[i]->setPosition(kBedParked);
    }
}

// A lobby made again (after a back key) shows the patients where the hospital says they are.
void WelcomeScreen::showHospitalState() {
    const int atDoor = hospital::doorPatient;
    // An entry of -1 means nobody, and the upper bound keeps the index inside the sprite arrays.
    if (atDoor >= 0 && atDoor < kCharacters) {
        const auto i = static_cast<std::size_t>(atDoor);
        const Vec2 p = at(kDoorStand.x, kDoorStand.y) + Vec2{static_cast<float>(I5Width), 0};
        patientBody[i]->setPosition(p);
        patientEyes[i]->setPosition(p);
        // doorCloseAnimation seats the patient named by charCount, so a restored door patient must
        // be stored here too.
        charCount = atDoor;
        chardispDoor = 1;
    }
    for (int place = 1; place <= kPlaces; ++place) {
        const int entry = hospital::placePatient[place - 1];
        // Sets the flag both ways, so a place with no recorded patient becomes free.
        setPlaceTaken(place, entry >= 0);
        if (entry >= 0 && entry < kCharacters)
            seatAt(entry, place);
    }
    // The bed sprites are created together, so testing the first is enough to tell whether the
    // beds can be filled yet.
    if (!bedBody[0])
        return;
    for (int b = 0; b < kBeds; ++b) {
        const auto i = static_cast<std::size_t>(b);
        const int entry = hospital::bedPatient[i];
        if (entry < 0 || entry >= kCharacters)
            continue;
        bedBody[i]->setPosition(at(kBedRows[i].body.x, kBedRows[i].body.y));
        bedFace[i]->setPosition(at(kBedRows[i].face.x, kBedRows[i].face.y));
        bedBody[i]->setImage(withNumber("roomview_body_char_%d.png", entry + 1));
        bedFace[i]->setImage(withNumber("roomview_face_char_%d.png", entry + 1));
    }
}

// ---------------------------------------------------------------------------------------------
// The door

void WelcomeScreen::charDisplayDoor() {
    // touchBegan schedules this method while init calls it directly; unscheduling drops any run
    // still waiting.
    unschedule(&WelcomeScreen::charDisplayDoor);
    // Once every patient is marked in char_gl there is nobody left to draw, and the loop below
    // would never end.
    if (std::all_of(char_gl, char_gl + kCharacters, [](bool in) { return in; })) {
        logLine("test");
        return;
    }
    Random& random = Runtime::current().random();
    int k = 0;
    // Draws again until it hits a patient not yet marked. If only entry 4 is unmarked, the loop
    // runs until the draw gives 4.
    do {
        k = static_cast<int>(random.nextU32() % kCharacters);
    } while (char_gl[k]);
    // A new patient is now waiting, so the door may react to taps again.
    doorBusy = false;
    const auto i = static_cast<std::size_t>(k);
    const Vec2 p = at(kDoorStand.x, kDoorStand.y) + Vec2{static_cast<float>(I5Width), 0};
    patientBody[i]->setPosition(p);
    patientEyes[i]->setPosition(p);
    charCount = k;
    // The mark keeps later draws from choosing this patient while they are already in the
    // hospital.
    char_gl[k] = true;
    chardispDoor = 1;
    hospital::doorPatient = k;
}

void WelcomeScreen::doorOpenAnimation() {
    door->stopAllActions();
    door->runAction(Animate::create(Animation::create(
        frames("waiting_door_animation_%d.png", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}), 0.1f)));
    // The twelve opening frames take 1.2 s, so the close starts 0.1 s after the door is fully
    // open.
    scheduleOnce(&WelcomeScreen::doorCloseAnimation, 1.3f);
}

void WelcomeScreen::doorCloseAnimation() {
    // Seats the patient from the door in the lowest-numbered free place and then plays the frames
    // in reverse. With place 1 taken and place 2 free, the patient goes to place 2.
    doorPatient = charCount;
    chardispDoor = 0;
    logf("place 1 : %d", place1 ? 1 : 0);
    logf("place 2 : %d", place2 ? 1 : 0);
    logf("place 3 : %d", place3 ? 1 : 0);
    for (int place = 1; place <= kPlaces; ++place) {
        if (isPlaceTaken(place))
            continue;
        seatAt(doorPatient, place);
        setPlaceTaken(place, true);
        hospital::placePatient[place - 1] = doorPatient;
        // The shared entry is cleared only if it still names the patient just seated, so another
        // patient's record would stay.
        if (hospital::doorPatient == doorPatient)
            hospital::doorPatient = -1;
        break;
    }
    door->stopAllActions();
    door->runAction(Animate::create(Animation::create(
        frames("waiting_door_animation_%d.png", {12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}), 0.1f)));
}

// place must be 1 to 3, since it indexes kSeats directly: place 2 gives {459, 263} before scaling.
Vec2 WelcomeScreen::seatPosition(int place) const {
    const Vec2 seat = kSeats[place - 1];
    // Places 1 and 2 take the I5Width offset off their seat; place 3 keeps it.
    const float offset = place <= 2 ? static_cast<float>(I5Width) : 0.0f;
    return at(seat.x, seat.y) - Vec2{offset, 0};
}

// Moves the sprites only. The caller is responsible for the place flag and the hospital entry.
void WelcomeScreen::seatAt(int entry, int place) {
    const auto i = static_cast<std::size_t>(entry);
    waitingLayer->reorderChild(patientBody[i], 5);
    waitingLayer->reorderChild(patientEyes[i], 5);
    patientBody[i]->setPosition(seatPosition(place));
    patientEyes[i]->setPosition(seatPosition(place));
}

// A number other than 1 or 2 reads place 3, and setPlaceTaken follows the same rule, so callers
// must pass 1 to 3.
bool WelcomeScreen::isPlaceTaken(int place) const {
    return place == 1 ? place1 : place == 2 ? place2 : place3;
}

void WelcomeScreen::setPlaceTaken(int place, bool taken) {
    (place == 1 ? place1 : place == 2 ? place2 : place3) = taken;
}

// ---------------------------------------------------------------------------------------------
// Beds and treatments

bool WelcomeScreen::isBedTaken(int bed) const {
    return hospital::bedPatient[bed] >= 0;
}

// The layer also runs the banner shrink: scrolling stops only its own move.
void WelcomeScreen::stopScrolling() {
    stopActionByTag(kScrollTag);
}

// Ends the previous scroll first, because two moves running together would both set the layer's
// position. The new move starts from wherever the layer is and keeps its height.
void WelcomeScreen::scrollTo(float x) {
    stopScrolling();
    Action* move = MoveTo::create(0.5f, {x, getPosition().y});
    move->setTag(kScrollTag);
    runAction(move);
}

// Moves a seated patient to the lowest-numbered free bed and scrolls to its room. character counts
// from 1, as the pictures do, while the stored entry counts from 0. With beds 0 and 1 taken,
// character 3 goes to bed 2 in room 2, and hospital::bedPatient[2] becomes 2.
void WelcomeScreen::PlaceInRoom(int character, int place) {
    logf("room1_bed_1 %d ", room1_bed_1 ? 1 : 0);
    logf("place1 %d ", place1 ? 1 : 0);
    logf("place2 %d ", place2 ? 1 : 0);
    logf("place3 %d ", place3 ? 1 : 0);
    int bed = 0;
    while (bed < kBeds && isBedTaken(bed))
        ++bed;
    // With every bed taken the method leaves before changing anything, so the patient keeps the
    // seat.
    if (bed == kBeds)
        return;
    const auto b = static_cast<std::size_t>(bed);
    if (kBedRows[b].room == 2) {
        // Equal values make the release of this tap count as no drag. If the layer is then between
        // two stops, snapAfterTouch carries on to room 2 and does not turn back.
        touchStartX = 0;
        lastDragX = 0;
        scrollTo(-2 * kRoomWidth * sx);
    }
    // The flag and the shared entry have to be freed together; otherwise a rebuilt lobby would
    // show the patient both in the seat and in the bed.
    setPlaceTaken(place, false);
    hospital::placePatient[place - 1] = -1;

    const auto entry = static_cast<std::size_t>(character - 1);
    // Back to z 1, behind the foreground and door, because these same sprites are used again if
    // this patient is drawn for the door later.
    waitingLayer->reorderChild(patientBody[entry], 1);
    waitingLayer->reorderChild(patientEyes[entry], 1);
    patientBody[entry]->setScaleX(sx);
    patientBody[entry]->setScaleY(sy);
    patientBody[entry]->setPosition(kParked);
    patientEyes[entry]->setPosition(kParked);

    bedBody[b]->setPosition(at(kBedRows[b].body.x, kBedRows[b].body.y));
    bedFace[b]->setPosition(at(kBedRows[b].face.x, kBedRows[b].face.y));
    bedBody[b]->setImage(withNumber("roomview_body_char_%d.png", character));
    bedFace[b]->setImage(withNumber("roomview_face_char_%d.png", character));
    hospital::bedPatient[b] = character - 1;
    if (kBedRows[b].room == 1)
        scrollTo(-kRoomWidth * sx);
}

void WelcomeScreen::tapBedPatient(int bed) {
    const auto b = static_cast<std::size_t>(bed);
    // Read before the entry is cleared below. The stored entry 3 becomes character 4, and an empty
    // bed's -1 becomes 0, which fails the range check before char_gl is touched.
    const int occupant = hospital::bedPatient[b] + 1;
    // Parking both sprites takes the empty bed out of the hit test in touchBegan.
    bedBody[b]->setPosition(kParked);
    bedFace[b]->setPosition(kParked);
    hospital::bedPatient[b] = -1;
    CharacterSelGlobal = occupant;
    if (occupant >= 1 && occupant <= kCharacters)
        char_gl[occupant - 1] = true;
    logf("character selection : %d", occupant);
    decisiesView();
}

// These four methods differ only in the bed index, and the table in touchBegan lists them in that
// order.
void WelcomeScreen::room1Bed1_1Change() {
    tapBedPatient(0);
}
void WelcomeScreen::room1Bed2_1Change() {
    tapBedPatient(1);
}
void WelcomeScreen::room2Bed1_1Change() {
    tapBedPatient(2);
}
void WelcomeScreen::room2Bed2_1Change() {
    tapBedPatient(3);
}

// The remainder is taken on an unsigned number, so r is 0 to 11 and fits the treatment table.
void WelcomeScreen::decisiesView() {
    const std::uint32_t r = Runtime::current().random().nextU32() % kTreatmentCount;
    pushTreatment(static_cast<int>(r));
}

// ---------------------------------------------------------------------------------------------
// Decoration

void WelcomeScreen::changeDecoration(int index) {
    // A drag may start on most of these buttons, and moving the lobby must not also change a
    // decoration.
    if (isDragging)
        return;
    const auto i = static_cast<std::size_t>(index);
    const DecorationRow& row = kDecorationRows[i];
    int& counter = decorationCounter[i];
    // The designs run from 1 to 5 and then repeat. A button that starts at 2 shows 2, 3, 4, 5, 1
    // on its first five taps.
    if (counter == 6)
        counter = 1;
    switch (row.piece) {
    case Piece::Wall:
        (row.room == 1 ? room1Wall : room2Wall)->setImage(withNumber(row.pattern, counter));
        break;
    case Piece::Floor:
        (row.room == 1 ? room1Floor : room2Floor)->setImage(withNumber(row.pattern, counter));
        break;
    case Piece::Bed: {
        const auto b = static_cast<std::size_t>(row.bed);
        bedBack[b]->setImage(withNumber(row.pattern, counter));
        bedFront[b]->setImage(withNumber(row.frontPattern, counter));
        break;
    }
    case Piece::Button:
        // Both states get the new picture, so pressing the button does not bring back the old
        // design.
        decorationItems[i]->setNormalImage(Sprite::create(withNumber(row.pattern, counter)));
        decorationItems[i]->setSelectedImage(Sprite::create(withNumber(row.pattern, counter)));
        break;
    }
    // The counter holds the design for the next tap, one ahead of the picture on screen.
    ++counter;
}

// This method and those after it pass fixed row numbers, so they depend on the order of
// kDecorationRows: 0 to 9 are room 1 and 10 to 19 room 2. Moving a row would make them change the
// wrong piece.
void WelcomeScreen::room1TableChange() {
    changeDecoration(0);
}
void WelcomeScreen::room1_Bed1_change_Action() {
    changeDecoration(1);
}
void WelcomeScreen::room1_Bed2_change_Action() {
    changeDecoration(2);
}
// Row 3 holds the window pictures.
void WelcomeScreen::room1CurtainChange() {
    changeDecoration(3);
}
void WelcomeScreen::room1FlowerpotChange() {
    changeDecoration(4);
}
void WelcomeScreen::room1LampLeftChange() {
    changeDecoration(5);
}
void WelcomeScreen::room1LampRightChange() {
    changeDecoration(6);
}
void WelcomeScreen::room1FanChange() {
    changeDecoration(7);
}
void WelcomeScreen::room1FloorChange() {
    changeDecoration(8);
}
void WelcomeScreen::room1WallChange() {
    changeDecoration(9);
}
// Room 2 lists its pieces in the same order as room 1, so each index here is the room 1 index plus
// 10.
void WelcomeScreen::room2TableChange() {
    changeDecoration(10);
}
void WelcomeScreen::room2_Bed1_change_Action() {
    changeDecoration(11);
}
void WelcomeScreen::room2_Bed2_change_Action() {
    changeDecoration(12);
}
void WelcomeScreen::room2CurtainChange() {
    changeDecoration(13);
}
void WelcomeScreen::room2FlowerpotChange() {
    changeDecoration(14);
}
void WelcomeScreen::room2LampLeftChange() {
    changeDecoration(15);
}
void WelcomeScreen::room2LampRightChange() {
    changeDecoration(16);
}
void WelcomeScreen::room2FanChange() {
    changeDecoration(17);
}
void WelcomeScreen::room2FloorChange() {
    changeDecoration(18);
}
void WelcomeScreen::room2WallChange() {
    changeDecoration(19);
}

// ---------------------------------------------------------------------------------------------
// Touches

void WelcomeScreen::touchBegan(Vec2 location) {
    // The hit tests need the point in the strip's own coordinates. With the lobby at -1024, sx at
    // 1 and no shrink, a tap at screen x 276 becomes 1300, which is bed 0.
    const Vec2 p = waitingLayer->convertToNodeSpace(location);
    touchStartX = location.x;
    // Keeps the distance between layer and finger so the lobby does not jump when a drag starts.
    // With the layer at -1024 and the finger at 600 it is -1624; moving the finger to 500 puts the
    // layer at -1124.
    dragOffset = getPosition() - location;

    using BedTap = void (WelcomeScreen::*)();
    constexpr BedTap kBedTaps[kBeds] = {
        &WelcomeScreen::room1Bed1_1Change, &WelcomeScreen::room1Bed2_1Change,
        &WelcomeScreen::room2Bed1_1Change, &WelcomeScreen::room2Bed2_1Change};
    for (int b = 0; b < kBeds; ++b) {
        const auto i = static_cast<std::size_t>(b);
        if (bedBody[i]->boundingBox().containsPoint(p) ||
            bedFace[i]->boundingBox().containsPoint(p)) {
            demoClass::AISPromotion_HideMoreButton();
            (this->*kBedTaps[i])();
        }
    }

    if (bag->boundingBox().containsPoint(p))
        pushBag();

    // The patient who sits at the tapped place, never one standing behind the door over it.
    for (int place = 1; place <= kPlaces; ++place) {
        if (!placeMarker[static_cast<std::size_t>(place - 1)]->boundingBox().containsPoint(p) ||
            !isPlaceTaken(place))
            continue;
        const int entry = hospital::placePatient[place - 1];
        if (entry >= 0 && entry < kCharacters &&
            patientBody[static_cast<std::size_t>(entry)]->boundingBox().containsPoint(p)) {
            // PlaceInRoom counts characters from 1, hence the added one.
            PlaceInRoom(entry + 1, place);
            // Ends here so that the same tap is not tested against the door as well.
            return;
        }
    }

    // In design units the door area runs from 95 to 320 across and from 300 to 600 up; corner and
    // size are both scaled to the window.
    const Rect doorArea{at(kDoorArea.minX(), kDoorArea.minY()),
                        {kDoorArea.size.width * sx, kDoorArea.size.height * sy}};
    const bool insideDoor = p.x > doorArea.minX() && p.x < doorArea.maxX() &&
                            p.y > doorArea.minY() && p.y < doorArea.maxY();
    const bool someoneInHospital =
        std::any_of(char_gl, char_gl + kCharacters, [](bool in) { return in; });
    const bool placeFree = !place1 || !place2 || !place3;
    // A lobby made again may have nobody behind its door: then there is nobody to let in.
    const bool someoneAtDoor = hospital::doorPatient >= 0;
    // doorBusy blocks a second tap while a patient is being let in, and the free place guarantees
    // that doorCloseAnimation finds a seat.
    if (insideDoor && !doorBusy && someoneInHospital && placeFree && someoneAtDoor) {
        doorBusy = true;
        doorOpenAnimation();
        // The door starts closing at 1.3 s and needs 1.2 s, so it has been shut for about 2.5 s
        // when the next patient appears behind it.
        scheduleOnce(&WelcomeScreen::charDisplayDoor, 5.0f);
    }
}

void WelcomeScreen::touchMoved(Vec2 location) {
    // Set on the first movement, however small, and cleared when the touch ends.
    isDragging = true;
    lastDragX = location.x;
    dragPosition = location + dragOffset;
    setPositionX(dragPosition.x);
    // A scroll still running from an earlier touch would pull the layer away from the finger.
    stopScrolling();
    // Keeps the layer between room 2 and the waiting room, so a drag cannot go past either end of
    // the strip.
    setPositionX(std::clamp(getPosition().x, -2 * kRoomWidth * sx, 0.0f));
}

// Finishes a drag by scrolling to the next stop in the finger's direction, however short the drag
// was. With sx at 1, dragging from 700 to 400 in the waiting room leaves the layer at -300, and it
// moves on to -1024.
void WelcomeScreen::snapAfterTouch() {
    const float x = getPosition().x;
    const float room1 = -kRoomWidth * sx;
    const float room2 = -2 * kRoomWidth * sx;
    // The strict comparisons make both tests false when the layer is exactly at a stop, so a tap
    // there starts no scroll.
    const bool betweenWaitingAndRoom1 = room1 < x && x < 0;
    const bool betweenRooms = room2 < x && x < room1;
    if (touchStartX > lastDragX) { // the finger went left
        if (betweenWaitingAndRoom1)
            scrollTo(room1);
        else if (betweenRooms)
            scrollTo(room2);
    } else if (touchStartX < lastDragX) { // the finger went right
        if (betweenWaitingAndRoom1)
            scrollTo(0);
        else if (betweenRooms)
            scrollTo(room1);
    } else if (x != 0 && x != room1 && x != room2) {
        // Reached when start and last drag position are equal while the layer is between stops, as
        // after PlaceInRoom has zeroed both on the way to room 2.
        scrollTo(room2);
    }
}

void WelcomeScreen::touchEnded(Vec2) {
    snapAfterTouch();
    // Limits only the present position; the snap started above goes on from there.
    setPositionX(std::clamp(getPosition().x, -2 * kRoomWidth * sx, 0.0f));
    isDragging = false;
}

// Clears no patient records itself; the next lobby's showHospitalState reads them to put everyone
// back.
void WelcomeScreen::onBackKey() {
    leaveForNewMainMenu();
}

#pragma once

#include "SceneFrame.h"

#include "engine/EngineFwd.h"

#include <array>

// The hospital lobby: one layer three screens wide (the waiting room, room 1 and room 2) that
// the child drags between. Patients arrive behind the door, sit on the waiting places, lie in
// the four beds and go to a treatment drawn at random; every piece of the two rooms can be
// redecorated. The live lobby is recorded so that the complete screen can ask it for the next
// patient.
class WelcomeScreen : public SceneLayer<WelcomeScreen> {
public:
    static constexpr const char* kClassName = "WelcomeScreen";
    static constexpr int kCharacters = 5;
    static constexpr int kPlaces = 3;
    static constexpr int kBeds = 4;
    static constexpr int kDecorations = 20;

    WelcomeScreen();
    ~WelcomeScreen() override;
    bool init();

    // The lobby that is alive (null, with a log line, when there is none).
    static WelcomeScreen* sharedApplication();

    void characterCreate();
    void bedCharacterCreate();
    void pigAnimation();
    // Brings a random character that is not in the hospital behind the door.
    void charDisplayDoor();
    void doorOpenAnimation();
    void doorCloseAnimation();

    // A waiting patient (character 1 to 5 at place 1 to 3) goes to the first free bed.
    void PlaceInRoom(int character, int place);
    // A tap on the patient in a bed starts its treatment.
    void room1Bed1_1Change();
    void room1Bed2_1Change();
    void room2Bed1_1Change();
    void room2Bed2_1Change();
    // Draws one of the twelve treatments and pushes it.
    void decisiesView();

    // Decoration buttons.
    void room1TableChange();
    void room1_Bed1_change_Action();
    void room1_Bed2_change_Action();
    void room1CurtainChange();
    void room1FlowerpotChange();
    void room1LampLeftChange();
    void room1LampRightChange();
    void room1FanChange();
    void room1FloorChange();
    void room1WallChange();
    void room2TableChange();
    void room2_Bed1_change_Action();
    void room2_Bed2_change_Action();
    void room2CurtainChange();
    void room2FlowerpotChange();
    void room2LampLeftChange();
    void room2LampRightChange();
    void room2FanChange();
    void room2FloorChange();
    void room2WallChange();

    void touchBegan(engine::Vec2 p) override;
    void touchMoved(engine::Vec2 p) override;
    void touchEnded(engine::Vec2 p) override;
    // The lobby layer itself scrolls under the finger: it drags by the point in the scene.
    [[nodiscard]] TouchSteps touchSteps() const override { return {.inSceneSpace = true}; }
    void onBackKey() override;

private:
    void buildWaitingRoom();
    void buildRoomLayers();
    void buildRestOfWaitingRoom();
    void buildDecorations(int room);
    void showHospitalState();
    void seatAt(int entry, int place);
    void changeDecoration(int index);
    void tapBedPatient(int bed);
    void scrollTo(float x);
    void stopScrolling();
    void snapAfterTouch();
    [[nodiscard]] bool isBedTaken(int bed) const;
    [[nodiscard]] bool isPlaceTaken(int place) const;
    void setPlaceTaken(int place, bool taken);
    [[nodiscard]] engine::Vec2 seatPosition(int place) const;

    static WelcomeScreen* sm_pSharedApplication;

    engine::Vec2 dragOffset;
    engine::Vec2 dragPosition;
    float touchStartX = 0;
    float lastDragX = 0;
    bool isDragging = false;

    engine::LayerColor* waitingLayer = nullptr;
    engine::LayerColor* room1Layer = nullptr;
    engine::LayerColor* room2Layer = nullptr;

    std::array<engine::Sprite*, kCharacters> patientBody{};
    std::array<engine::Sprite*, kCharacters> patientEyes{};
    int tagCounter = 0;
    int doorPatient = 0;
    std::array<engine::Sprite*, kPlaces> placeMarker{};
    engine::Sprite* doorLight = nullptr;
    engine::Sprite* door = nullptr;
    engine::Sprite* pig = nullptr;
    engine::Sprite* pigEyes = nullptr;
    engine::Sprite* table = nullptr;
    engine::Sprite* bag = nullptr;
    engine::Sprite* background = nullptr;
    engine::Sprite* foreground = nullptr;
    std::array<engine::Sprite*, 3> floorLines{};
    bool doorBusy = false;

    engine::Sprite* room1Wall = nullptr;
    engine::Sprite* room1Floor = nullptr;
    engine::Sprite* room2Wall = nullptr;
    engine::Sprite* room2Floor = nullptr;
    std::array<engine::Sprite*, kBeds> bedBack{};
    std::array<engine::Sprite*, kBeds> bedFront{};
    std::array<engine::Sprite*, kBeds> bedBody{};
    std::array<engine::Sprite*, kBeds> bedFace{};

    std::array<engine::MenuItemSprite*, kDecorations> decorationItems{};
    std::array<engine::Menu*, kDecorations> decorationMenus{};
    std::array<int, kDecorations> decorationCounter{};
};

// Every picture the game loads. Sizes are design units (sprites are shown at scale 1 on the
// 1024 x 768 design screen), and they decide the hit boxes, so the comments give the reason
// for the sizes that a scene's touch tests depend on.
#include "table.hpp"

namespace artgen {

namespace {
using P = const Paint&;

ImageRow one(const char* name, int w, int h, std::function<void(const Paint&)> f) {
    return {name, 0, 0, w, h, std::move(f)};
}
ImageRow fam(const char* pattern, int first, int last, int w, int h,
             std::function<void(const Paint&)> f) {
    return {pattern, first, last, w, h, std::move(f)};
}
// A family painted from a fixed picture number (e.g. the per-character eye frames).
std::function<void(const Paint&)> with(int fixed, void (*f)(const Paint&, int)) {
    return [fixed, f](P p) { f(p, fixed); };
}

std::vector<ImageRow> build() {
    std::vector<ImageRow> t;
    auto add = [&t](ImageRow r) { t.push_back(std::move(r)); };

    // ---- front screens ----
    add(one("splash_kivora_landscape.png", 1024, 768, splash));
    add(one("play_portrait.png", 240, 100, playButton)); // at (538, 203): below the card
    add(one("main_bg.jpg", 1024, 768, mainBackground));
    add(one("main_blackshadow.png", 1024, 768, blackShadow));
    add(one("main_ambulance.png", 420, 260, ambulance));
    // Title 520 wide at (518, 361) ends at x 778, clear of the plus light at (827, 400).
    add(fam("main_title_%d.png", 1, 2, 520, 220, title));
    add(one("main_plus_light_off.png", 110, 110, [](P p) { plusLight(Paint{p.cr, 1, p.w, p.h}); }));
    add(one("main_plus_light_on.png", 110, 110, [](P p) { plusLight(Paint{p.cr, 2, p.w, p.h}); }));
    add(one("main_play.png", 240, 110, mainPlay)); // (705, 145)
    add(one("main_sound_on.png", 110, 110, [](P p) { roundIcon(p, kIconSoundOn); }));
    add(one("main_sound_off.png", 110, 110, [](P p) { roundIcon(p, kIconSoundOff); }));
    add(one("main_more.png", 110, 110, [](P p) { roundIcon(p, kIconMore); }));
    add(one("main_help.png", 110, 110, [](P p) { roundIcon(p, kIconHelp); }));
    add(fam("help_main_%d.png", 1, 3, 1024, 768, helpPage));
    add(one("help_next.png", 90, 110, [](P p) { arrowButton(p, true); }));  // (975, 300)
    add(one("help_prev.png", 90, 110, [](P p) { arrowButton(p, false); })); // (50, 300)
    add(one("help_close.png", 90, 90, closeButton));                        // (960, 600)
    add(one("complete_bg.png", 1024, 768, completeBackground));
    add(one("complete_round.png", 900, 900, sunburst));
    add(fam("complete_character%d.png", 1, 5, 420, 520, completeCharacter));
    add(one("complete_next.png", 150, 110, nextButton)); // (934, 72): x 859..1009 on screen

    // Menu panel: closed, the panel at x -199 spans -399..1 (hidden) and the open button at
    // x 37 shows 80 px at the left edge; opened, the panel (100) spans -100..300 behind the
    // home (40) and sound (148) buttons, and the open button (336) sits just right of it.
    add(one("menu_panel.png", 400, 110, menuPanel));
    add(one("menu_open.png", 84, 84, [](P p) { roundIcon(p, kIconOpen); }));
    add(one("menu_home.png", 84, 84, [](P p) { roundIcon(p, kIconHome); }));
    add(one("menu_sound_on.png", 84, 84, [](P p) { roundIcon(p, kIconSoundOn); }));
    add(one("menu_sound_off.png", 84, 84, [](P p) { roundIcon(p, kIconSoundOff); }));
    add(one("Arrow_Notify.png", 70, 100, arrowNotify));
    // Invisible hit box of the tools that carry one (dental remover, brush and shower, nose
    // cleaner, syringe tip). 90 x 90 lets every gem, bubble and dust spot be reached with the
    // finger on screen: e.g. the shower's box at finger - (139, 117) still meets bubble 13 at
    // x 900 with the finger at x 964, and bubble 7 at y 585 under the y 690 limit.
    add(one("allview_hide.png", 90, 90, invisible));

    // ---- waiting room ----
    add(one("waiting_bg_1.png", 1024, 768, waitingBack));
    add(one("waiting_bg_2.png", 1024, 768, waitingFront));      // wall around the doorway only
    add(fam("waiting_light_%d.png", 1, 2, 100, 60, doorLight)); // above the door, (194, 641)
    // Door 230 x 310 at (179, 417) fills the doorway x 64..294, y 262..572; the tap area is
    // the fixed rectangle 95..320 x 300..600 on top of it.
    add(fam("waiting_door_animation_%d.png", 1, 12, 230, 310, door));
    add(fam("waiting_line_%d.png", 1, 2, 680, 14, waitingLine));
    add(one("waiting_line_3.png", 720, 26, [](P p) { waitingLine(Paint{p.cr, 3, p.w, p.h}); }));
    add(fam("waiting_pig_%d.png", 1, 2, 170, 180, pig));
    add(fam("welcome_pig_eye_animation_%d.png", 1, 15, 80, 36, pigEyes));
    add(one("waiting_table.png", 220, 120, waitingTable)); // top at design y 200..230
    // Bag 120 x 90 at (905, 245): x 845..965, right of seat 1's patient box (647..837).
    add(one("waiting_bag.png", 120, 90, [](P p) { doctorBag(p, 0); }));
    // Waiting patients 190 x 250: the three seats (252, 459, 742) give boxes 157..347,
    // 364..554 and 647..837 that never overlap; at the door (221, 456) the patient's box
    // (126..316 x 331..581) is hidden by the wall frame outside the doorway.
    add(fam("welcome_char%d_sad.png", 1, 5, 190, 250, welcomeSad));
    add(fam("welcome_eye_char%d_1.png", 1, 5, 190, 250, welcomeEyes));

    // ---- doctor's bag packing game ----
    add(one("welcome_bagview_bg.png", 1024, 768, bagViewBackground));
    // Open bag 680 x 460 at (402, 444) holds a dashed slot at each tool's place.
    add(one("welcome_bag_open.png", 680, 460, [](P p) { doctorBag(p, 1); }));
    add(one("welcome_bag_close.png", 680, 460, [](P p) { doctorBag(p, 2); }));
    // Tools sized to their slots; at their start places their boxes do not overlap.
    add(one("welcome_bandaid.png", 110, 46, [](P p) { bagTool(p, 1); }));
    add(one("welcome_bloodbottel.png", 90, 130, [](P p) { bagTool(p, 2); }));
    // Cotton 90 x 56: at its place (536, 625) its slot ends at y 653, under the lining's top
    // edge (660).
    add(one("welcome_cotten.png", 90, 56, [](P p) { bagTool(p, 3); }));
    add(one("welcome_injection.png", 140, 150, [](P p) { bagTool(p, 4); }));
    add(one("welcome_plasterpad.png", 100, 60, [](P p) { bagTool(p, 5); }));
    // Stethoscope 96 x 150: at its place (136, 443) its slot (x 88..184) stays inside the
    // bag's lining (from x 76).
    add(one("welcome_stethoscope.png", 96, 150, [](P p) { bagTool(p, 6); }));
    add(one("welcome_tempmetter.png", 170, 50, [](P p) { bagTool(p, 7); }));

    // ---- rooms (sprites of room 1 at x - 1024 in these comments; room 2 mirrors it) ----
    add(fam("roomview_wall%d_1.png", 1, 5, 1024, 768, roomWall));
    add(fam("roomview_wall%d_2.png", 1, 5, 1024, 768, roomFloor));
    // Beds 380 x 320 at (276 / 751, 220); all designs the same size (textures are swapped).
    add(fam("roomview_bed_%d_1.png", 1, 5, 380, 320, [](P p) { bed(p, false); }));
    add(fam("roomview_bed_%d_2.png", 1, 5, 380, 320, [](P p) { bed(p, true); }));
    // Bed patient: body 220 x 260 at (269, 254) and face band 140 x 48 at (264, 362) end at
    // design y 384 / 386 (bed 2: 389 / 391), below room 2's bed-change buttons (56 x 56 at
    // y 430 and 420, bottoms 402 and 392), so tapping those never starts a treatment. The
    // body (x 159..379) also stays left of the curtain button (x 386..566).
    add(fam("roomview_body_char_%d.png", 1, 5, 220, 260, roomBody));
    add(fam("roomview_face_char_%d.png", 1, 5, 140, 48, roomFace));
    add(one("roomview_bedchange.png", 56, 56, [](P p) { smallButton(p, 0); }));
    add(one("roomview_floor_btn.png", 70, 70, [](P p) { smallButton(p, 1); })); // (476, 45)
    add(one("roomview_wall_btn.png", 70, 70, [](P p) { smallButton(p, 2); }));  // (876, 525)
    // Decoration buttons laid out so no two boxes overlap (each is its own touch handler):
    // table 431..581 x 82..270 (a nightstand on the floor, its top at the picture's top),
    // flowerpot 461..551 x 270..384 (the pot's foot at the picture's bottom, standing on the
    // nightstand), curtain 386..566 x 385..515, lamps 171..261 / 681..771 x 530..650, fan
    // 428..598 x 580..680, floor button 441..511 x 10..80.
    add(fam("roomview_table_%d.png", 1, 5, 150, 188, roomTable));
    add(fam("roomview_flowerpot_%d.png", 1, 5, 90, 114, flowerpot));
    add(fam("roomview_window_%d.png", 1, 5, 180, 130, roomWindow));
    add(fam("roomview_light_%d.png", 1, 5, 90, 120, roomLamp));
    add(fam("roomview_fan_%d.png", 1, 5, 170, 100, roomFan));

    // ---- blood pressure and X-ray ----
    add(one("blood_p_xray_bg_1.png", 1024, 768, [](P p) { treatmentRoom(p, 0); }));
    add(one("blood_p_xray_bg_2.png", 1024, 768, [](P p) { treatmentFront(p, 0); }));
    // Patient 560 x 680 at (626, 383): x 346..906. The plaster waiting on the bag (x <= 230)
    // does not touch it; dragged anywhere onto the patient it sticks at once.
    add(fam("blood_p_xray_character_%d.png", 1, 5, 560, 680, bpPatient));
    add(one("Blood_Pressure_Meter.png", 260, 540, bpMeter));
    add(one("Blood_Pressure_Meterline.png", 90, 79, bpNeedle));
    add(one("Blood_Pressure_Pad.png", 210, 80, bpPad));
    // Hoses 920 x 300 at (633, 217): from under the cuff (630, 393) to the dial's hose end
    // (190, 318) and to the pump's hose at (680, 202).
    add(one("Blood_Pressure_Part.png", 920, 300, bpTube));
    // Pump 340 x 190 at (828, 202): x 658..998, its bulb at design x 950 right under the hint
    // arrow (950, 418), its hose running left to x 658 where the tube from the cuff ends.
    add(fam("Blood_Pressure_Pump%d.png", 1, 2, 340, 190, [](P p) { bpPump(p, p.i == 2); }));
    add(one("xray_machine.png", 740, 640, xrayMachine));
    add(one("xray_machine_button_off.png", 100, 90, [](P p) { xraySwitch(p, false); }));
    add(one("xray_machine_button_on.png", 100, 90, [](P p) { xraySwitch(p, true); }));
    add(one("xray_2_inside.png", 360, 360, xrayWindow));
    add(one("xray_hadi_bg.png", 360, 360, xrayPicture));
    add(one("xray_scen_line.png", 380, 16, scanLine));
    add(one("xray_hadi_1.png", 249, 292, [](P p) { boneHalf(p, 1); }));
    add(one("xray_hadi_2.png", 233, 286, [](P p) { boneHalf(p, 2); }));
    add(one("plasterview_plaster_button.png", 120, 60, [](P p) { plaster(p, true); }));
    add(one("plasterview_move.png", 160, 90, [](P p) { plaster(p, false); }));

    // ---- injection ----
    add(one("injectionview_bg.png", 1024, 768, [](P p) { treatmentRoom(p, 1); }));
    add(fam("injectionview_character%d.png", 1, 5, 760, 740,
            [](P p) { injectionPatient(p, false); }));
    add(one("injectionview_character5_2.png", 760, 740, [](P p) {
        injectionPatient(Paint{p.cr, 5, p.w, p.h}, true);
    }));
    // Bag 200 x 180: off screen at x -300, on screen at x 50..80.
    add(one("injectionview_bag.png", 200, 180, medBag));
    add(one("injectionview_bottel.png", 80, 120, spiritBottle));
    add(one("injectionview_indicate.png", 80, 80, indicator));
    add(one("injectionview_cotten_move.png", 120, 44, cottonSwab));
    add(one("injectionview_injection_btn.png", 150, 70, [](P p) { toolButton(p, 0); }));
    add(one("injectionview_spirit_effect.png", 90, 90, spiritMark));
    add(one("injectionview_injection_part1.png", 100, 512, [](P p) { syringePart(p, 1); }));
    add(one("injectionview_injection_part2.png", 40, 100, [](P p) { syringePart(p, 2); }));
    add(one("injectionview_injection_part3.png", 80, 300, [](P p) { syringePart(p, 3); }));
    add(one("injectionview_injection_part4.png", 120, 140, [](P p) { syringePart(p, 4); }));
    add(one("injectionview_blood.png", 40, 40, bloodDrop));
    add(one("injectionview_Bandaid_button.png", 130, 60, [](P p) { toolButton(p, 1); }));
    add(one("injectionview_Bandaid.png", 110, 46, [](P p) { bandaid(p, 3); }));

    // ---- dental (gems shared with ear and stomach) ----
    add(fam("dentview_character%d.png", 1, 5, 1024, 768, dentalFace));
    add(fam("dentview_character%d_up.png", 1, 5, 760, 130, [](P p) { dentalOverlay(p, true); }));
    add(fam("dentview_character%d_down.png", 1, 5, 760, 140, [](P p) { dentalOverlay(p, false); }));
    add(fam("dentview_gems1_%d.png", 1, 5, 80, 80, [](P p) { gem(p, 1, 5); }));
    add(fam("dentview_gems2_%d.png", 1, 10, 80, 80, [](P p) { gem(p, 2, 10); }));
    add(fam("dentview_gems3_%d.png", 1, 2, 80, 80, [](P p) { gem(p, 3, 2); }));
    add(fam("dentview_gems4_%d.png", 1, 2, 80, 80, [](P p) { gem(p, 4, 2); }));
    add(fam("dentview_gems5_%d.png", 1, 2, 80, 80, [](P p) { gem(p, 5, 2); }));
    add(one("dentview_dentremover_btn.png", 150, 70, [](P p) { toolButton(p, 2); }));
    add(one("dentview_brush_btn.png", 150, 70, [](P p) { toolButton(p, 3); }));
    add(one("dentview_gems_remover.png", 420, 300, gemRemover)); // tip at (-182, +122)
    add(one("dentview_brush.png", 260, 90, toothbrush));         // bristles at (-100, +18)
    add(fam("dentalview_bubble_%d.png", 1, 5, 70, 70, foamBubble));
    add(one("dentview_watersaver.png", 300, 150, shower)); // nozzle at (-121, -77) from top

    // ---- ear and stomach ----
    add(one("earview_bg.png", 1024, 768, earBackground));
    // Finder 130 x 130: with a gem (80) it finds when the centres are within 105.
    add(one("Stomuch_Cavities_Finder.png", 130, 130, finder));
    // Hider 2112 x 1600: at scale 1 its half-size (1056 x 800) covers the whole screen from
    // any centre on it; the ear shows it at 1.5x, so its window grows to about 260 there.
    add(one("Stomuch_Black_Hider.png", 2112, 1600, blackHider));
    add(one("stomachview_bg_2.png", 1024, 768, stomachBack));
    add(one("stomachview_bg_1.png", 1024, 768, stomachFront)); // oval opening over the gems
    add(fam("stomachview_heart_%d.png", 1, 2, 130, 120, stomachHeart));

    // ---- nose ----
    add(one("noseview_bg.png", 1024, 768, noseBackground));
    add(fam("character%d_nose.png", 1, 5, 1024, 768, noseCloseUp));
    add(fam("nose_dust%d.png", 1, 5, 70, 70, noseDust));
    // Cleaner 120 x 200 resting at (502, 98): no dust spot within reach of it or its hit box.
    add(fam("noseview_nosecleaner%d.png", 1, 3, 120, 200, noseCleaner));

    // ---- bone ----
    add(one("boneview1_bg_1.png", 1024, 768, [](P p) { boneBack(p, 1); }));
    add(one("boneview1_bg_2.png", 1024, 768, [](P p) { boneBack(p, 2); }));
    add(one("boneview2_bg_1.png", 1024, 768, [](P p) { boneBack(p, 3); }));
    for (int view = 1; view <= 2; ++view) {
        for (int k = 1; k <= 5; ++k) {
            const std::string name =
                "boneview" + std::to_string(view) + "_part" + std::to_string(k) + ".png";
            t.push_back({name, 0, 0, bonePieceW(view, k), bonePieceH(view, k),
                         [view](P p) { bonePiece(p, view); }});
        }
    }

    // ---- dressing, stethoscope, temperature (one standing pose per patient) ----
    add(one("dressingview_bg1.png", 1024, 768, [](P p) { treatmentRoom(p, 2); }));
    add(one("dressingview_bg2.png", 1024, 768, [](P p) { treatmentFront(p, 1); }));
    add(fam("dressing_character%d_body.png", 1, 5, 520, 660, dressingBody));
    add(fam("dressing_character%d_sad.png", 1, 5, 340, 380, [](P p) { dressingFace(p, false); }));
    add(fam("dressing_character%d_happy_2.png", 1, 5, 340, 380,
            [](P p) { dressingFace(p, true); }));
    for (int c = 1; c <= 5; ++c) {
        const std::string pat = "dressing_char" + std::to_string(c) + "_eye_%d.png";
        t.push_back({pat, 1, eyeFrames(c), 180, 80, with(c, dressingEyes)});
    }
    add(fam("dressing_blood_%d.png", 1, 7, 56, 56, injuryBlood));
    add(one("dressing_bag_move.png", 200, 180, medBag));
    add(one("dressing_cotton_move.png", 100, 80, cottonPad));
    // Band-aids 110 x 46: the same picture size for the plain one and the twenty colours.
    add(fam("Bandaid_Color%d.png", 0, 20, 110, 46, [](P p) { bandaid(p, p.i); }));
    // Chooser: swatches 110 x 110 on the 200-unit grid; the close button 56 x 56 at
    // (984, 648) spans x 956..1012, clear of swatch 5 (x 845..955).
    add(fam("Bandaid_Color_Thumb%d.png", 1, 20, 110, 110, bandaidThumb));
    add(one("Bandaid_Color_Bg.png", 1024, 768, chooserBackground));
    add(one("Bandaid_Color_Close.png", 56, 56, closeButton));
    add(one("dressing_stethoscope_button.png", 130, 110, stethoscopeButton));
    // Held at anchor (0.1, 0.85): put at (847, 209) its box starts at x 821, far from the
    // target mark (574, 273); dragged with the finger right of x 565 it reaches the mark.
    add(one("dressing_stethoscope_move.png", 260, 260, stethoscopeMove));
    add(one("dressing_tv.png", 320, 160, heartMonitor)); // (862, 86): x 702..1022
    add(one("dressing_heart1.png", 80, 72, smallHeart));
    add(one("dressing_tempreture_button.png", 200, 44, thermometerSmall));
    add(one("dressing_feverbag_button.png", 150, 100, feverBag));
    add(one("dressing_stand.png", 200, 480, thermoStand));
    add(one("dressing_tempreture_big_view.png", 120, 460, thermoScale));
    add(one("dressing_tempreture_redline_view.png", 30, 380, thermoColumn));

    // ---- eye drops ----
    add(one("eyeview_bg.png", 1024, 768, eyeBackground));
    add(fam("eyeview_character%d_body.png", 1, 5, 1024, 768, eyeBody));
    add(fam("eyeview_character%d_sad.png", 1, 5, 700, 600, [](P p) { eyeFace(p, false); }));
    add(fam("eyeview_character%d_happy_2.png", 1, 5, 700, 600, [](P p) { eyeFace(p, true); }));
    for (int c = 1; c <= 5; ++c) {
        const std::string pat = "eyeview_character" + std::to_string(c) + "_eye_%d.png";
        t.push_back({pat, 1, eyeFrames(c), 460, 220, with(c, eyeEyes)});
    }
    add(one("eyeview_eye_red_dust.png", 150, 110, eyeDust));
    add(one("eyeview_met.png", 1024, 236, eyeMat));
    add(one("eyeview_eyedrop_bottle_button.png", 80, 130, [](P p) { eyeDropBottle(p, false); }));
    add(one("eyeview_eyedrop_bottle_move.png", 230, 250, [](P p) { eyeDropBottle(p, true); }));
    add(one("eyeview_drop.png", 30, 40, eyeDrop));
    add(one("eyeview_clock.png", 180, 180, eyeClock));
    add(one("eyeview_clockstick.png", 16, 70, clockHand));
    return t;
}
} // namespace

const std::vector<ImageRow>& imageTable() {
    static const std::vector<ImageRow> table = build();
    return table;
}

std::string expandName(const std::string& pattern, int index) {
    const auto pos = pattern.find("%d");
    if (pos == std::string::npos) {
        return pattern;
    }
    return pattern.substr(0, pos) + std::to_string(index) + pattern.substr(pos + 2);
}

std::vector<ImageJob> expandImages() {
    std::vector<ImageJob> jobs;
    for (const ImageRow& row : imageTable()) {
        for (int i = row.first; i <= row.last; ++i) {
            jobs.push_back({expandName(row.pattern, i), i, &row});
        }
    }
    return jobs;
}

} // namespace artgen

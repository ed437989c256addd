// Scene previews: a few scenes laid out from the generated files at the places the game puts
// them, to check by eye that separate layers (body, face, eyes, overlays, tools) line up.
#include "canvas.hpp"
#include "generate.hpp"

#include <cmath>
#include <filesystem>
#include <iostream>
#include <map>
#include <numbers>
#include <string>
#include <vector>

namespace artgen {

namespace {
// One placed picture. The scene lists fill the fields by position, so giving a late one such as
// alpha means spelling out the anchor, rotation and scale before it.
struct Node {
    std::string file;
    // Where the anchor lands on the 1024 x 768 screen, with y counted upwards from the bottom
    // edge.
    double x, y;
    // Fractions of the picture's size from its left and bottom edges: (0, 0) is the lower left
    // corner, (1, 1) the upper right.
    double ax = 0.5, ay = 0.5; // anchor
    double rot = 0;            // degrees, clockwise
    // Applied around the anchor; a negative sx mirrors the picture without moving its anchor.
    double sx = 1, sy = 1;
    double alpha = 1;
};

// The name ends up in the output file name, and the nodes are painted in list order, back to
// front.
struct SceneLayout {
    std::string name;
    std::vector<Node> nodes;
};

// The order inside each list matters as much as the positions, because a later picture covers an
// earlier one.
std::vector<SceneLayout> layouts() {
    std::vector<SceneLayout> v;
    v.push_back({"lobby",
                 {{"waiting_bg_1.png", 512, 384},
                  {"welcome_char2_sad.png", 221, 456},
                  {"welcome_eye_char2_1.png", 221, 456},
                  {"waiting_bg_2.png", 512, 384},
                  {"waiting_light_2.png", 194, 641},
                  {"waiting_door_animation_8.png", 179, 417},
                  {"waiting_line_1.png", 575, 270},
                  {"waiting_line_2.png", 596, 210},
                  {"waiting_pig_1.png", 916, 307},
                  {"welcome_pig_eye_animation_1.png", 906, 374},
                  {"waiting_table.png", 900, 200},
                  {"waiting_bag.png", 905, 245},
                  {"welcome_char1_sad.png", 742, 263},
                  {"welcome_eye_char1_1.png", 742, 263},
                  {"welcome_char4_sad.png", 459, 263},
                  {"welcome_eye_char4_1.png", 459, 263},
                  {"welcome_char5_sad.png", 252, 263},
                  {"welcome_eye_char5_1.png", 252, 263},
                  {"waiting_line_3.png", 618, 144},
                  {"menu_panel.png", -199, 600},
                  {"menu_open.png", 37, 600}}});
    // Each bed is two pictures with the patient's body and face painted between them, so the
    // second one covers the patient.
    v.push_back(
        {"room", {{"roomview_wall2_1.png", 512, 384},     {"roomview_wall3_2.png", 512, 384},
                  {"roomview_table_1.png", 506, 176},     {"roomview_bedchange.png", 277, 430},
                  {"roomview_bed_1_1.png", 276, 220},     {"roomview_bedchange.png", 706, 420},
                  {"roomview_bed_2_1.png", 751, 220},     {"roomview_window_1.png", 476, 450},
                  {"roomview_flowerpot_1.png", 506, 327}, {"roomview_light_1.png", 216, 590},
                  {"roomview_light_2.png", 726, 590},     {"roomview_fan_1.png", 513, 630},
                  {"roomview_floor_btn.png", 476, 45},    {"roomview_wall_btn.png", 876, 525},
                  {"roomview_body_char_3.png", 269, 254}, {"roomview_face_char_3.png", 264, 362},
                  {"roomview_body_char_2.png", 759, 259}, {"roomview_face_char_2.png", 751, 367},
                  {"roomview_bed_1_2.png", 276, 220},     {"roomview_bed_2_2.png", 751, 220}}});
    // The band-aid takes the place of injury 5 in the series. The stethoscope's anchor puts its
    // 260 x 260 box at x 521 to 781 and y 63 to 323.
    v.push_back({"dressing",
                 {{"dressingview_bg1.png", 512, 384},
                  {"dressingview_bg2.png", 512, 384},
                  {"dressing_character1_body.png", 522, 389},
                  {"dressing_character1_sad.png", 527, 480},
                  {"dressing_char1_eye_1.png", 519, 448},
                  {"dressing_blood_1.png", 348, 321},
                  {"dressing_blood_2.png", 607, 207},
                  {"dressing_blood_3.png", 575, 553},
                  {"dressing_blood_4.png", 402, 114},
                  {"Bandaid_Color7.png", 710, 323},
                  {"dressing_blood_6.png", 474, 547},
                  {"dressing_blood_7.png", 649, 117},
                  {"dressing_bag_move.png", 50, 250},
                  {"dressing_cotton_move.png", 70, 170},
                  {"dressing_tv.png", 862, 86},
                  {"dressing_heart1.png", 809, 101},
                  {"dressing_stethoscope_move.png", 547, 284, 0.1, 0.85}}});
    // The red column is anchored at its foot, so the 0.6 scale shortens it from the top: 380 * 0.6
    // = 228 takes it from y 105 up to 333, inside the scale picture's y 52 to 512.
    v.push_back({"temperature",
                 {{"dressingview_bg1.png", 512, 384},
                  {"dressingview_bg2.png", 512, 384},
                  {"dressing_character5_body.png", 522, 389},
                  {"dressing_character5_happy_2.png", 527, 480},
                  {"dressing_char5_eye_1.png", 523, 512},
                  {"dressing_tempreture_button.png", 423, 353, 0.5, 0.5, 50},
                  {"dressing_feverbag_button.png", 514, 624},
                  {"dressing_stand.png", 884, 282},
                  {"dressing_tempreture_big_view.png", 863, 282},
                  {"dressing_tempreture_redline_view.png", 857, 105, 0.3, 0, 0, 1, 0.6}}});
    // The dust lies under the eye picture. The clock hand is anchored at its foot, so it turns
    // around (165, 173), and 60 degrees puts its tip near (226, 208).
    v.push_back({"eye",
                 {{"eyeview_bg.png", 512, 384},
                  {"eyeview_character3_body.png", 512, 384},
                  {"eyeview_character3_sad.png", 523, 445},
                  {"eyeview_eye_red_dust.png", 395, 472},
                  {"eyeview_eye_red_dust.png", 668, 480},
                  {"eyeview_character3_eye_1.png", 530, 489},
                  {"eyeview_met.png", 512, 118},
                  {"eyeview_eyedrop_bottle_move.png", 788, 652},
                  {"eyeview_drop.png", 678, 535},
                  {"eyeview_clock.png", 162, 169},
                  {"eyeview_clockstick.png", 165, 173, 0.5, 0, 60}}});
    // The needle turns around a point inside its picture, about 75 from the left and 58 from the
    // bottom. The pad is stretched in width only, 210 to 252.
    v.push_back({"bloodpressure",
                 {{"blood_p_xray_bg_1.png", 512, 384},
                  {"blood_p_xray_bg_2.png", 512, 384},
                  {"blood_p_xray_character_4.png", 626, 383},
                  {"Blood_Pressure_Pad.png", 630, 393, 0.5, 0.5, 0, 1.2},
                  {"Blood_Pressure_Meter.png", 183, 293},
                  {"Blood_Pressure_Meterline.png", 189, 444, 0.83, 0.73, 150},
                  {"Blood_Pressure_Part.png", 633, 217},
                  {"Blood_Pressure_Pump1.png", 828, 202},
                  {"Arrow_Notify.png", 950, 418, 0.5, 0.5, 180}}});
    // Before turning, the bone halves touch at (642, 440): the first hangs from its upper right
    // corner, 891 - 249 and 732 - 292, and the second stands on its lower left, 409 + 233 and 154
    // + 286. Each then swings 8 degrees counter-clockwise around its own anchor.
    v.push_back({"xray",
                 {{"blood_p_xray_bg_1.png", 512, 384},
                  {"blood_p_xray_bg_2.png", 512, 384},
                  {"blood_p_xray_character_2.png", 626, 383},
                  {"xray_2_inside.png", 647, 432, 0.5, 0.5, 0, 1, 1, 0.9},
                  {"xray_hadi_bg.png", 647, 432},
                  {"xray_scen_line.png", 648, 400},
                  {"xray_hadi_1.png", 891, 732, 1, 1, -8},
                  {"xray_hadi_2.png", 409, 154, 0, 0, -8},
                  // Drawn in the scene's order: the arrow (z 0) under the machine (z 10).
                  {"Arrow_Notify.png", 221, 322, 0.5, 0.5, 180},
                  {"xray_machine.png", 481, 321},
                  {"xray_machine_button_on.png", 232, 197}}});
    // The machine is raised here: the window spans y 665 to 1025, so only its lowest 103 units are
    // on screen.
    v.push_back({"xray_up",
                 {{"blood_p_xray_bg_1.png", 512, 384},
                  {"blood_p_xray_bg_2.png", 512, 384},
                  {"blood_p_xray_character_1.png", 626, 383},
                  {"xray_2_inside.png", 647, 845},
                  {"xray_machine.png", 481, 750},
                  {"xray_machine_button_off.png", 232, 680},
                  {"Arrow_Notify.png", 642, 526},
                  {"dressing_bag_move.png", 50, 250},
                  {"plasterview_plaster_button.png", 100, 230},
                  {"plasterview_move.png", 644, 428}}});
    // The hit box is at the remover's position plus (-182, +122), which is its tip. The shower
    // hangs from its top edge, so it covers y 80 to 230.
    v.push_back({"dental",
                 {{"dentview_character2.png", 512, 384},
                  {"dentview_character2_up.png", 534, 486},
                  {"dentview_character2_down.png", 499, 266},
                  {"dentview_gems1_1.png", 654, 502},
                  {"dentview_gems2_1.png", 255, 290},
                  {"dentview_gems3_1.png", 496, 226},
                  {"dentview_gems4_1.png", 771, 272},
                  {"dentview_gems5_1.png", 348, 521},
                  {"dentalview_bubble_1.png", 189, 481},
                  {"dentalview_bubble_2.png", 577, 585},
                  {"dentalview_bubble_3.png", 630, 145},
                  {"dentview_gems_remover.png", 600, 300},
                  {"allview_hide.png", 418, 422},
                  {"dentview_watersaver.png", 890, 230, 0.5, 1},
                  {"injectionview_bag.png", 50, 250},
                  {"dentview_brush_btn.png", 120, 200}}});
    // The syringe is stacked from part 4 up to part 1. All parts share the 225 degree turn, which
    // points their upper ends down and to the left, towards the spirit mark.
    v.push_back({"injection",
                 {{"injectionview_bg.png", 512, 384},
                  {"injectionview_character1.png", 512, 384, 0.5, 0.5, 0, 0.85},
                  {"injectionview_spirit_effect.png", 617, 293},
                  {"injectionview_injection_part4.png", 792, 460, 0.5, 0.5, 225},
                  {"injectionview_injection_part3.png", 792, 460, 0.5, 0.5, 225},
                  {"injectionview_injection_part2.png", 722, 387, 0.5, 0.7, 225},
                  {"injectionview_injection_part1.png", 792, 460, 0.5, 0.5, 225},
                  {"injectionview_bag.png", 80, 250},
                  {"injectionview_Bandaid_button.png", 80, 150}}});
    // Finder and hider must share one centre, or the hider's window would not line up with the
    // finder. Gem 1 is only (5, 13) from that centre, while the other two lie over 200 away in x.
    v.push_back({"stomach",
                 {{"stomachview_bg_2.png", 512, 384},
                  {"stomachview_heart_1.png", 558, 363},
                  {"dentview_gems1_1.png", 555, 287},
                  {"dentview_gems2_1.png", 338, 132},
                  {"dentview_gems3_1.png", 762, 507},
                  {"Stomuch_Cavities_Finder.png", 560, 300},
                  {"Stomuch_Black_Hider.png", 560, 300},
                  {"stomachview_bg_1.png", 512, 384},
                  {"menu_open.png", 37, 600}}});
    // The last two dust spots are mirrored copies of earlier ones, placed evenly around x 518: 202
    // pairs with 834 and 381 with 653.
    v.push_back({"nose",
                 {{"noseview_bg.png", 512, 384},
                  {"character4_nose.png", 512, 384},
                  {"nose_dust1.png", 202, 193},
                  {"nose_dust2.png", 248, 243},
                  {"nose_dust3.png", 381, 216},
                  {"nose_dust1.png", 834, 191, 0.5, 0.5, 0, -1},
                  {"nose_dust3.png", 653, 221, 0.5, 0.5, 0, -1},
                  {"noseview_nosecleaner1.png", 502, 98}}});
    // The pieces are placed by edges and corners, not centres, so a change in bonePieceW or
    // bonePieceH moves their far sides; part 1 would grow to the left and down.
    v.push_back({"bone",
                 {{"boneview1_bg_1.png", 512, 384},
                  {"boneview1_bg_2.png", 512, 384},
                  {"boneview1_part1.png", 474, 616, 1, 1},
                  {"boneview1_part2.png", 841, 209, 1, 0, 10},
                  {"boneview1_part3.png", 682, 351, 0.9, 1},
                  {"boneview1_part4.png", 629, 394, 0.9, 1, -10},
                  {"boneview1_part5.png", 601, 402, 0.9, 1}}});
    // The bag covers x 62 to 742 and y 214 to 674, so the band-aid, cotton, plaster pad and
    // stethoscope lie on it and the other three tools outside.
    v.push_back({"bag",
                 {{"welcome_bagview_bg.png", 512, 384},
                  {"welcome_bag_open.png", 402, 444},
                  {"welcome_bandaid.png", 190, 609},
                  {"welcome_bloodbottel.png", 889, 96},
                  {"welcome_cotten.png", 536, 625},
                  {"welcome_injection.png", 956, 288},
                  {"welcome_plasterpad.png", 362, 619},
                  {"welcome_stethoscope.png", 136, 443},
                  {"welcome_tempmetter.png", 581, 75}}});
    // The background is a JPEG, which scenePreviews does not decode, so this scene shows black
    // behind the other layers.
    v.push_back({"menu",
                 {{"main_bg.jpg", 512, 384},
                  {"main_blackshadow.png", 512, 384, 0.5, 0.5, 0, 1, 1, 0.59},
                  {"main_ambulance.png", 234, 220},
                  {"main_title_2.png", 518, 361},
                  {"main_plus_light_on.png", 827, 400},
                  {"main_play.png", 705, 145},
                  {"main_sound_on.png", 75, 575},
                  {"main_more.png", 75, 395},
                  {"main_help.png", 928, 578}}});
    // The 900 x 900 sunburst is taller than the screen and loses 66 units at the top and at the
    // bottom.
    v.push_back({"complete",
                 {{"complete_bg.png", 512, 384},
                  {"complete_round.png", 512, 384},
                  {"complete_character3.png", 512, 384},
                  {"complete_next.png", 934, 72}}});
    return v;
}
} // namespace

// Returns the number of failures, 0 when every picture was read and every preview written. A
// failure never stops the run; the remaining nodes and scenes are still drawn.
int scenePreviews(const std::string& inDir, const std::string& outDir) {
    std::filesystem::create_directories(outDir);
    int failures = 0;
    // Shared by all scenes, so a picture used in several, such as menu_open.png, is decoded once.
    std::map<std::string, Surface> cache;
    for (const SceneLayout& s : layouts()) {
        const Surface out = makeSurface(1024, 768);
        const Context c = makeContext(out);
        cairo_t* cr = c.get();
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
        for (const Node& n : s.nodes) {
            auto it = cache.find(n.file);
            if (it == cache.end()) {
                const std::string path = inDir + "/" + n.file;
                // A JPEG name gets a blank, transparent surface of screen size, so it neither
                // draws nor counts as a failure. For a bad PNG cairo returns a surface in an error
                // state, which the status check below catches.
                Surface img(n.file.ends_with(".jpg")
                                ? cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1024, 768)
                                : cairo_image_surface_create_from_png(path.c_str()));
                it = cache.emplace(n.file, std::move(img)).first;
            }
            cairo_surface_t* img = it->second.get();
            // Failed surfaces stay in the cache too, so an unreadable picture is reported and
            // counted at each place it is used.
            if (cairo_surface_status(img) != CAIRO_STATUS_SUCCESS) {
                std::cerr << "preview: cannot read " << n.file << '\n';
                ++failures;
                continue;
            }
            const double w = cairo_image_surface_get_width(img);
            const double h = cairo_image_surface_get_height(img);
            cairo_save(cr);
            // Cairo applies these steps to the picture in reverse: the anchor moves to the origin,
            // then scale and rotation act around it, then it goes to its place. Reordering them
            // would shift scaled or turned pictures. Cairo's y runs downwards, hence 768 - y.
            cairo_translate(cr, n.x, 768 - n.y);
            // With y downwards a positive angle already turns clockwise, so the sign stays as it
            // is.
            cairo_rotate(cr, n.rot * std::numbers::pi / 180.0);
            cairo_scale(cr, n.sx, n.sy);
            // The picture's origin is its top left corner while ay counts from the bottom, hence 1
            // - ay. The stethoscope (260, 0.1, 0.85) moves by -26 and -39.
            cairo_translate(cr, -n.ax * w, -(1 - n.ay) * h);
            cairo_set_source_surface(cr, img, 0, 0);
            cairo_paint_with_alpha(cr, n.alpha);
            // Drops this node's transform, which would otherwise add up with the next one's.
            cairo_restore(cr);
        }
        const std::string path = outDir + "/preview_" + s.name + ".png";
        if (!writePng(out.get(), path)) {
            ++failures;
        }
        std::cout << path << '\n';
    }
    return failures;
}

} // namespace artgen

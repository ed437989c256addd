/*
 * Turns the rows of the globals' tables into definitions, two resets and a JSON listing. Each
 * block defines a row macro, hands it to the tables and undefines it, so a new row of a type
 * already handled needs no edit here. Overloads do the rest at compile time: the value's type
 * picks assign and jsonText, and the row's menu word picks menuReset.
 */
#include "AppGlobals.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>

// Strips the parentheses that keep a braced start list together as one macro argument: ({-1, -1,
// -1}) becomes {-1, -1, -1}.
#define MENDOVA_UNWRAP(...) __VA_ARGS__

#define MENDOVA_DEFINE_GLOBAL(type, name, extent, start, menu)                                     \
    type name extent = MENDOVA_UNWRAP start;
MENDOVA_GLOBALS(MENDOVA_DEFINE_GLOBAL)
namespace hospital {
MENDOVA_HOSPITAL_RECORD(MENDOVA_DEFINE_GLOBAL)
} // namespace hospital
#undef MENDOVA_DEFINE_GLOBAL

namespace mendova {

namespace {

template <class T> void assign(T& to, const T& from) {
    to = from;
}
// Built-in arrays cannot be assigned with =, so this overload copies the elements.
template <class T, std::size_t N> void assign(T (&to)[N], const T (&from)[N]) {
    std::copy(from, from + N, to);
}

// The words of the tables' menu column.
namespace menu {
struct Keep {};
inline constexpr Keep keep{};
struct StartValue {};
inline constexpr StartValue startValue{};
template <class T> struct To { T value; };
template <class T> constexpr To<T> to(T value) {
    return {value};
}
template <class T> struct First {
    std::size_t count;
    T value;
};
template <class T> constexpr First<T> first(std::size_t count, T value) {
    return {count, value};
}
} // namespace menu

template <class V, class S> void menuReset(V&, const S&, menu::Keep) {}
template <class V, class S> void menuReset(V& v, const S& start, menu::StartValue) {
    assign(v, start);
}
template <class T, class U> void menuReset(T& v, const T&, menu::To<U> r) {
    v = r.value;
}
// The count is capped at the array's size. For char_gl, first(7, false) clears entries 0 to 6 and
// leaves entry 7 alone.
template <class T, std::size_t N, class U>
void menuReset(T (&v)[N], const T (&)[N], menu::First<U> r) {
    std::fill(v, v + std::min(r.count, N), r.value);
}

std::string jsonText(bool b) {
    return b ? "true" : "false";
}
std::string jsonText(int i) {
    return std::to_string(i);
}
std::string jsonText(float f) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", static_cast<double>(f));
    return text;
}
// Must stay below the scalar overloads: for built-in element types, only functions declared before
// this template are found.
template <class T, std::size_t N> std::string jsonText(const T (&values)[N]) {
    std::string s = "[";
    for (std::size_t i = 0; i < N; ++i) {
        if (i)
            s += ',';
        s += jsonText(values[i]);
    }
    s += ']';
    return s;
}

} // namespace

void resetGlobalsToInitialValues() {
    using namespace hospital;
// The braces give each row its own scope, so every row can name its constant kStart.
#define MENDOVA_RESET_TO_START(type, name, extent, start, menu)                                    \
    {                                                                                              \
        static constexpr type kStart extent = MENDOVA_UNWRAP start;                                \
        assign(name, kStart);                                                                      \
    }
    MENDOVA_GLOBALS(MENDOVA_RESET_TO_START)
    MENDOVA_HOSPITAL_RECORD(MENDOVA_RESET_TO_START)
#undef MENDOVA_RESET_TO_START
}

void resetHospitalForNewGame() {
    using namespace hospital;
    using namespace menu;
// The menu word arrives as an argument whose type selects the overload: keep leaves check alone,
// while to(4) sets chardispDoor to 4 although it starts at 0.
#define MENDOVA_RESET_FOR_NEW_GAME(type, name, extent, start, menu)                                \
    {                                                                                              \
        static constexpr type kStart extent = MENDOVA_UNWRAP start;                                \
        menuReset(name, kStart, menu);                                                             \
    }
    MENDOVA_GLOBALS(MENDOVA_RESET_FOR_NEW_GAME)
    MENDOVA_HOSPITAL_RECORD(MENDOVA_RESET_FOR_NEW_GAME)
#undef MENDOVA_RESET_FOR_NEW_GAME
}

std::vector<std::pair<std::string, std::string>> describeGlobals() {
    using namespace hospital;
// Each entry brings its own comma, so the tables can follow one another without separators.
#define MENDOVA_DESCRIBE_GLOBAL(type, name, extent, start, menu) {#name, jsonText(name)},
#define MENDOVA_DESCRIBE_BED_FLAG(name, bed) {#name, jsonText(static_cast<bool>(name))},
    return {MENDOVA_GLOBALS(MENDOVA_DESCRIBE_GLOBAL) MENDOVA_BED_FLAGS(MENDOVA_DESCRIBE_BED_FLAG)
                MENDOVA_HOSPITAL_RECORD(MENDOVA_DESCRIBE_GLOBAL)};
#undef MENDOVA_DESCRIBE_BED_FLAG
#undef MENDOVA_DESCRIBE_GLOBAL
}

} // namespace mendova

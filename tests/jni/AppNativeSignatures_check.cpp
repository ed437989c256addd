// Compile-time check: javac -h wrote the C declarations of every native the reference host
// app declares; declaring the same extern "C" function with other parameter or result types
// than Natives.h (the library's side) does not compile.
#include "Natives.h"

#include <com_tolvane_mendova_AndroidJNI.h>
#include <com_tolvane_mendova_engine_EngineRenderer.h>

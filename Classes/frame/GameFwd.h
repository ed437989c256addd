#pragma once

// The game's classes by name, for headers that only pass them by pointer or reference.

// the frame
class AppDelegate;
class GoogleAnalytics;
class MenuPanel;
class SceneFrame;
// the front screens
class CompleteScreen;
class HelloWorld;
class HelpScreen;
class SplashActivity;
class WelcomeScreen;
// the hospital
class BedFlag;
class PrepareBagView;
class ToolBag;
class demoClass;
// the treatments
class BloodPressureView;
class BoneView;
class DentalView;
class DressingView;
class EarView;
class EyeView;
class InjectionView;
class NoseView;
class StethoscopeView;
class StomachView;
class TemperatureView;
class X_ray_plasterView;

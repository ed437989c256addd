#pragma once

// The engine core's classes by name, for headers that only pass them by pointer or reference.
// Backends' classes are declared by their own headers.

namespace engine {

// base
class AutoreleasePool;
class NotificationCenter;
class Random;
class Ref;
template <class T> class RefPtr;
// math
struct AffineTransform;
struct Color3B;
struct Color4B;
struct Color4F;
struct Rect;
struct Size;
struct Vec2;
// nodes
class Label;
class Layer;
class LayerColor;
class Menu;
class MenuItemSprite;
class Node;
class Scene;
class Sprite;
// actions
class Action;
class ActionManager;
class Animation;
class IntervalAction;
// scheduler, director, input
class Scheduler;
class Director;
class View;
class TargetedTouchDelegate;
class Touch;
class TouchDispatcher;
// textures, render, particles, resources
class DrawList;
struct DrawItem;
class Texture;
class TextureCache;
class ParticleSystem;
struct ParticleDescription;
class ResourceLocator;
// platform interfaces and the headless implementations
class AudioEngine;
class FontRasterizer;
class HostCalls;
class HttpClient;
class HttpRequest;
class HttpResponse;
class MessageBox;
class RenderDevice;
class SettingsStore;
class RecordingAudioEngine;
class RecordingHostCalls;
class RecordingHttpClient;
class RecordingRenderDevice;
// runtime
class Application;
class Runtime;
struct PlatformServices;

} // namespace engine

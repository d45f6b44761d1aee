#pragma once

namespace grix::engine {

class Object;
class Node;
class Component;
class RectTransform;
class Scene;
class Routine;
class RoutineHandle;
template <class T>
class Ref;
template <class T>
class OptionalRef;

}  // namespace grix::engine

namespace grix {

class Archive;

// The engine's everyday words are the game's too.
using engine::Component;
using engine::Node;
using engine::OptionalRef;
using engine::RectTransform;
using engine::Ref;
using engine::Routine;
using engine::RoutineHandle;

}  // namespace grix

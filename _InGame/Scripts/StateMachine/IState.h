// A state of a state machine over owners of type T (racers, dogs). Every change makes a
// new state object; the owner exits the old one and enters the new one.
#pragma once

template <class T>
class IState {
 public:
  virtual ~IState() = default;
  virtual void OnEnter(T* t) = 0;
  virtual void OnExecute(T* t) = 0;
  virtual void OnExit(T* t) = 0;
};

// Root of the converter's own classes: every object can name its class for error messages.
#pragma once

class tKrClass {
 public:
  virtual ~tKrClass() = default;
  virtual const char* ClassName() const { return "tKrClass"; }
};

// Declares the class name that exceptions quote for a sender of this class.
#define KR_CLASS_NAME(name) \
  const char* ClassName() const override { return #name; }

#pragma once
// One way for animations to move interface properties by name, whatever component holds them:
//   "anchoredPosition", "sizeDelta" (2 values, RectTransform), "localScale" (3, the transform),
//   "color" (4, the object's image or text), "alpha" (1, the same colour's alpha), "fillAmount" (1, image).
// Returns false when the object has no such property or too few values are given.
#include <string_view>

namespace engine {

class Object;

bool SetUiProperty(Object& object, std::string_view property, const float* values, int count);

}  // namespace engine

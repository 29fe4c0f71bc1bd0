// The names of the options' controls, by which tests and scripts find them.
#pragma once

namespace game::OptionsLayout {

inline constexpr const char* CloseButtonName = "CloseButton";
inline constexpr const char* QuitButtonName = "QuitButton";
inline constexpr const char* PrivacyButtonName = "PrivacyButton";
inline constexpr const char* HintsButtonName = "HintsButton";
inline constexpr const char* ReducedMotionButtonName = "ReducedMotionButton";
inline constexpr const char* LeftHandedButtonName = "LeftHandedButton";
inline constexpr const char* TextSizeButtonName = "TextSizeButton";
inline constexpr const char* NextLanguageButtonName = "NextLanguageButton";
inline constexpr const char* PreviousLanguageButtonName = "PreviousLanguageButton";
// The sliders are "MusicSlider" and "SoundSlider".
inline constexpr const char* MusicName = "Music";
inline constexpr const char* SoundName = "Sound";
inline constexpr const char* SliderSuffix = "Slider";

}  // namespace game::OptionsLayout

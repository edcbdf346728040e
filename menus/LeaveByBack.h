// Back on the main menu leaves the game. In a browser that means leaving the page, which a
// phone player's one press too many would do by mistake: there the first press only says
// "Press back again to leave", and a second one soon after leaves through the browser's
// history. The game's loop goes on either way, as a page without it would be a dead canvas.
#pragma once

#include <optional>

class LeaveByBack {
 public:
  // Seconds after the first press in which a second one leaves.
  static constexpr double SECOND_PRESS_WINDOW = 3.0;
  static constexpr const char* NOTICE_KEY = "menu.back_again_to_leave";

  // A back press on the menu at the given unscaled game time.
  void Press(double now);

 private:
  std::optional<double> _firstPressAt;
};

/*
 * Turns each screen into bytes relative to shown_, the frame last sent. The size picks the view,
 * and the view picks between the notice and the renderer. Both ways store shown_ before returning,
 * since the next update starts from it.
 */
#include "render/frame_drawing.h"

#include <vector>

#include "render/size_notice.h"

namespace tarvesto {

void FrameDrawing::resize(TerminalSize size) {
  size_ = size;
  shown_.reset();
}

std::string FrameDrawing::update(const Screen& screen) {
  const Frame frame = frame_of(screen, choose_view(size_));
  if (frame.view == ScreenView::none) {
    const bool anew = !shown_ || shown_->view != ScreenView::none;
    shown_ = frame;
    return anew ? notice() : std::string();
  }
  const bool anew = !shown_ || shown_->view != frame.view;
  FrameUpdate update = renderer_.update(anew ? nullptr : &*shown_, frame, capabilities_, size_);
  // The renderer's frame is kept, not the one built above: a hidden cursor may stand elsewhere,
  // and the next moves start there.
  shown_ = update.shown;
  return std::move(update.bytes);
}

std::string FrameDrawing::notice() const {
  std::string bytes = strings_.clear;
  const std::vector<std::string> rows = wrap_at_blanks(size_notice(size_), size_.columns);
  for (int row = 1; row <= size_.rows && row <= static_cast<int>(rows.size()); ++row) {
    bytes += move_cursor(strings_.cursor_move, row, 1);
    bytes += rows.at(row - 1);
  }
  return bytes + strings_.hide_cursor;
}

}  // namespace tarvesto

#include "render/frame_drawing.h"

#include <vector>

#include "render/size_notice.h"

namespace tarvesto {

namespace {

/// Whether cells differ in two rows or more.
bool several_rows_change(const Frame& before, const Frame& after) {
  int changed = 0;
  for (std::size_t row = 0; row < after.rows.size() && changed < 2; ++row) {
    changed += before.rows[row] != after.rows[row] ? 1 : 0;
  }
  return changed >= 2;
}

std::string synchronized(const std::string& update) {
  return std::string(synchronized_begin) + update + std::string(synchronized_end);
}

}  // namespace

void FrameDrawing::resize(TerminalSize size) {
  size_ = size;
  shown_.reset();
}

std::string FrameDrawing::update(const Screen& screen, bool synchronized_output) {
  const Frame frame = frame_of(screen, choose_view(size_));
  if (frame.view == ScreenView::none) {
    const bool anew = !shown_ || shown_->view != ScreenView::none;
    shown_ = frame;
    if (!anew) {
      return {};
    }
    return synchronized_output ? synchronized(notice()) : notice();
  }
  const bool anew = !shown_ || shown_->view != frame.view;
  const bool whole = synchronized_output && (anew || several_rows_change(*shown_, frame));
  FrameUpdate update = renderer_.update(anew ? nullptr : &*shown_, frame, capabilities_, size_);
  shown_ = update.shown;
  if (whole && !update.bytes.empty()) {
    return synchronized(update.bytes);
  }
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

#pragma once
// Draws a world's UI in a window presenter: a draw pass after the 3D pass (so the UI is in screenshots
// too) that draws the draw data the UI system builds in the UI phase.
namespace eng {

class Presenter;
class World;

void AttachUi(Presenter& presenter, World& world);

} // namespace eng

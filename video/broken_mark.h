#pragma once
// The mark of an icon that would fail when started: a small black square with a white "!" in
// the top right corner of its picture, drawn into the picture's image so that every way an icon
// is drawn (the desk, a drag) shows it.

namespace iconbook {

class ImageBuffer;

// Draws the mark into the image the buffer holds (clipped to a picture smaller than the mark).
void MarkAsBroken(ImageBuffer& picture);

}  // namespace iconbook

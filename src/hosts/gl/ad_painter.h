// Draws the house advert: the full-screen card while one shows, and the banner strip. The card
// is laid out here, in proportion to the screen, from what the advert service says it shows.
#pragma once

namespace tf {

class UiPainter;
class FontAtlas;
class PictureAtlas;
struct AdCard;
struct AdBannerCard;

void paintAdCard(UiPainter& ui, const AdCard& card, int screenWidth, int screenHeight,
                 FontAtlas* font, PictureAtlas* pictures);
void paintAdBanner(UiPainter& ui, const AdBannerCard& banner, int screenWidth, int screenHeight,
                   FontAtlas* font, PictureAtlas* pictures);

}  // namespace tf

/*
 * Checks the picture accessors: each returns a picture at its nominal size times the display
 * scale, and returns the same object on later calls; a picture that cannot be loaded leaves the
 * cache empty.
 */
#include <gtest/gtest.h>

#include "app/Pictures.h"

namespace {

struct Pic {
  const char* name;
  Picture (*accessor)();
  int size;
};

TEST(Pictures, EachLoadsOnceAtItsNominalSize) {
  const Pic pictures[] = {{"Twitter_dgrau16", Twitter_dgrau16, 16},
                          {"Twitter_weiss16", Twitter_weiss16, 16},
                          {"Facebook_weiss16", Facebook_weiss16, 16},
                          {"Facebook_dgrau16", Facebook_dgrau16, 16},
                          {"ShareIcon24", ShareIcon24, 24},
                          {"Quorvane256x256", Quorvane256x256, 256},
                          {"InfoLine25", InfoLine25, 25},
                          {"clipboard24", clipboard24, 24},
                          {"Spenden25", Spenden25, 25},
                          {"HoltwerkLogoV3White128", HoltwerkLogoV3White128, 128},
                          {"HoltwerkLogoV3Black128", HoltwerkLogoV3Black128, 128},
                          {"ShareIcon_w24", ShareIcon_w24, 24},
                          {"Quorvane120", Quorvane120, 120}};
  // Any factor of 2 or more expects double size: a factor of 3 gives 2, so a 16-pixel picture is
  // expected at 32 by 32.
  const int scale = pictures::ScaleFactor() >= 2 ? 2 : 1;
  for (const Pic& p : pictures) {
    Picture first = p.accessor();
    ASSERT_TRUE(first) << p.name;
    EXPECT_EQ(first->get_width(), p.size * scale) << p.name;
    EXPECT_EQ(first->get_height(), p.size * scale) << p.name;
    // The same pointer on a second call shows that the picture was loaded once and then kept.
    EXPECT_EQ(p.accessor().get(), first.get()) << p.name;
  }
}

TEST(Pictures, AMissingPictureIsTriedAgainAtTheNextCall) {
  Picture cache;
  EXPECT_FALSE(pictures::LoadCached("NoSuchPicture", cache));
  EXPECT_FALSE(cache);
  // After the failure the cache is still empty, so the second call starts from the same state as
  // the first and fails the same way.
  EXPECT_FALSE(pictures::LoadCached("NoSuchPicture", cache));
}

}  // namespace

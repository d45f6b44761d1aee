/*
 * Prints a one-product content set as a tab-separated table and checks its first line.
 */
#include <gtest/gtest.h>

#include "content/store/Product.h"
#include "features/store/logic/ProductValuesPrinter.h"
#include "messages/state/ProductsPlayerStateDto.h"
#include "support/logic/TestPlayer.h"

namespace grix {
namespace {

TEST(ProductValuesPrinterTest, EachTierIsOneLineAndAFreeOneSaysSo) {
    TestPlayer test;
    Product& gift = test.AddProduct("gift", {}, {{&test.gold, 10}});
    gift.content.contentTiers.front().tags = {"daily", "free"};
    test.Bind();

    const std::string table = ProductValuesPrinter::GetProductValues({}, test.content);
    const std::string line = table.substr(0, table.find('\n'));
    // The comparison stops at the dollar sign, so the price itself is left open. Without that
    // sign, find returns npos, the whole line is compared and the check fails.
    EXPECT_EQ(line.substr(0, line.find('$')), "gift\t0\t");
    EXPECT_NE(line.find("\tFREE\t\tdaily, free\t"), std::string::npos) << line;
}

}  // namespace
}  // namespace grix

/*
 * Resets after a test what the special offer screens keep in statics: the init queue, the product
 * filter and the inspected selection.
 */
#include "features/store/screens/DebugInspectOffer.h"
#include "features/store/screens/SpecialOfferTester.h"
#include "features/store/screens/StoreSpecialOfferPlaceholder.h"
#include "support/TestHook.h"

namespace grix {
namespace {

void ResetSpecialOffers() {
    StoreSpecialOfferPlaceholder::ResetInitQueue();
    SpecialOfferTester::ShowAllProducts();
    DebugInspectOffer::ResetSelection();
}

const TestHook specialOffers({.after = ResetSpecialOffers});

}  // namespace
}  // namespace grix

/*
 * Both steps finish before they return, so a caller that polls Done sees true at its first look.
 * Failure is told through Error alone, never by a null operation.
 */
#include "game/services/review_service.h"

#include "engine/core/log.h"
#include "engine/platform/platform.h"

namespace game {

std::shared_ptr<const ReviewOperation> StoreReviewService::RequestReviewFlow() {
  auto operation = std::make_shared<ReviewOperation>();
  operation->Done = true;
  // Exactly one of Error and Ticket is filled, so an empty Error guarantees a ticket here.
  if (_storeUrl.empty())
    operation->Error = "the game has no store address";
  else
    operation->Ticket = ReviewTicket{_storeUrl};
  return operation;
}

std::shared_ptr<const ReviewOperation> StoreReviewService::LaunchReviewFlow(const ReviewTicket& ticket) {
  auto operation = std::make_shared<ReviewOperation>();
  operation->Done = true;
  engine::Log::Info("Opening the store page {}", ticket.StoreUrl);
  if (!engine::Platform::OpenUrl(ticket.StoreUrl)) operation->Error = "nothing opened " + ticket.StoreUrl;
  return operation;
}

}  // namespace game

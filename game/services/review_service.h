// The store's review service as the rating prompt uses it: ask for a review ticket, then launch
// the review with it. Both answer through an operation that is done later (a store's in-app
// review answers asynchronously) and says whether it failed.
//
// StoreReviewService is the desktop's: the ticket is the game's store address, and launching
// opens it in the system's browser. A platform with an in-app review puts its calls here.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace game {

struct ReviewTicket {
  std::string StoreUrl;
};

struct ReviewOperation {
  bool Done = false;
  // Empty when it succeeded.
  std::string Error;
  std::optional<ReviewTicket> Ticket;
};

class ReviewService {
 public:
  virtual ~ReviewService() = default;
  virtual std::shared_ptr<const ReviewOperation> RequestReviewFlow() = 0;
  virtual std::shared_ptr<const ReviewOperation> LaunchReviewFlow(const ReviewTicket& ticket) = 0;
};

class StoreReviewService : public ReviewService {
 public:
  explicit StoreReviewService(std::string storeUrl) : _storeUrl(std::move(storeUrl)) {}
  std::shared_ptr<const ReviewOperation> RequestReviewFlow() override;
  std::shared_ptr<const ReviewOperation> LaunchReviewFlow(const ReviewTicket& ticket) override;

 private:
  std::string _storeUrl;
};

}  // namespace game

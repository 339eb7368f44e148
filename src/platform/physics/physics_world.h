// The physics of one world: bodies, colliders, contacts and queries. Written by hand rather
// than taken from a physics library: the game needs a small, exact set of rules (single bodies
// that slide out of what they hit, triggers, three shapes, ray, line and capsule queries), the
// same results on every host including WebAssembly, and nothing it cannot explain.
//
// A fixed step:
//   1. bodies integrate (rigidbody.h);
//   2. every collider's world pose is re-read from its transform; the broadphase refits;
//   3. solid contacts are resolved: a body's solid collider is pushed out of static colliders
//      and of other bodies' solid colliders, the push shared in inverse proportion to mass
//      (so a mass-1 vehicle gives way entirely to the camera's mass-1,000,000 walls), and the
//      velocity into the contact is removed; nothing bounces;
//   4. contacts that started this step are reported: trigger entered when an overlap with a
//      trigger starts, collision entered when two solid colliders come within kContactOffset.
//      Each start is reported once, on both sides, with the other collider, to every enabled
//      component of the collider's object and of its body's object when that is another one.
//      An event is dropped when an earlier handler has switched off or removed one of its
//      colliders.
//
// Who meets whom: layers first (the layer matrix of assets/layers.json); never two colliders of
// one body; at least one side must have a body (two static colliders never report), and a
// solid contact needs a body that is neither kinematic nor absent on at least one side.
// Switching a collider off ends its contacts silently; switched on again where it overlaps,
// it starts them anew.
//
// Queries see every collider that takes part in physics, triggers included, on the layers of
// the mask. A collider that holds the start point of a ray or line is not reported. Results are
// in a fixed order: the nearest hit (ties go to the collider registered first), overlaps in
// registration order. Poses are re-read for a query whenever any transform has changed since
// the last look. Shape fields (radius, size, centre) written from code, and a new parent taken
// with the local pose kept, count from the next step, or at once after `refresh()`: neither
// touches a transform, and checking every collider on every query would make queries cost as
// much as the scene is large.
//
// Determinism: nothing here iterates a hashed container; pairs, events and results are sorted
// by registration order, so the same inputs give the same results bit for bit.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/system.h"
#include "platform/core/transform.h"
#include "platform/data/layers.h"
#include "platform/math/math.h"
#include "platform/physics/collider.h"
#include "platform/physics/dynamic_tree.h"
#include "platform/physics/raycast_hit.h"

namespace tf {

class World;
class Object;
class Transform;
class Rigidbody;

class PhysicsWorld : public System {
  public:
    static constexpr float kContactOffset = 0.01f;
    static constexpr vec3 kDefaultGravity{0, -9.81f, 0};

    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;

    void fixedStep(float dt) override;

    vec3 gravity() const { return gravity_; }
    void setGravity(vec3 g) { gravity_ = g; }

    // The nearest hit along the ray within maxDistance (infinite: no limit).
    std::optional<RaycastHit> raycast(vec3 origin, vec3 direction, float maxDistance = INFINITY,
                                      LayerMask mask = Layers::defaultRaycastMask());
    // The hit nearest `from` on the segment from `from` to `to`.
    std::optional<RaycastHit> linecast(vec3 from, vec3 to,
                                       LayerMask mask = Layers::defaultRaycastMask());
    // For each of two masks, the hit a linecast with that mask alone reports, found in one walk
    // of the broadphase: a projectile asks for the play area's bounds and for its targets along
    // the same line every frame.
    std::array<std::optional<RaycastHit>, 2> linecastEach(vec3 from, vec3 to, LayerMask first,
                                                          LayerMask second);
    // Every collider that overlaps the capsule around segment p0-p1.
    std::vector<Collider*> overlapCapsule(vec3 p0, vec3 p1, float radius,
                                          LayerMask mask = Layers::defaultRaycastMask());
    std::vector<Collider*> overlapSphere(vec3 center, float radius,
                                         LayerMask mask = Layers::defaultRaycastMask()) {
        return overlapCapsule(center, center, radius, mask);
    }
    // Re-reads every collider's pose and shape now.
    void refresh() { refresh(true); }

    size_t colliderCount() const { return order_.size(); }

    // A self-check for tests: while on, every step also searches the whole tree for its pairs
    // and counts the steps whose kept pairs differ from that search in any pair or its order.
    void setCheckPairs(bool on) { checkPairs_ = on; }
    int pairMismatches() const { return pairMismatches_; }
    size_t bodyCount() const { return bodies_.size(); }

    // Colliders and bodies join in their enable hooks and leave in their disable hooks.
    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void addBody(Rigidbody& b);
    void removeBody(Rigidbody& b);

  private:
    // How many objects of a collider's parent chain a proxy keeps, from its own up: enough for
    // every scene's hierarchy; a deeper collider looks its body up whenever its pose changes.
    static constexpr int kChainKept = 6;

    // What every refresh reads of a collider that stands still comes first, in one cache line:
    // its transform and pose stamp, its shape numbers and its kind.
    struct Proxy {
        const Transform* transform = nullptr;  // the collider's, read first by every refresh
        // The world version of the collider's transform when the shape was last computed: it
        // changes with any move up the chain or a new parent (0: never computed).
        uint64_t pose = 0;
        Collider* collider = nullptr;  // none: a free slot
        // The shape numbers as they lay in the collider when its shape was last worked out, as
        // bits: `center`'s three words, then the kind's own (a box's size, a sphere's radius, a
        // capsule's radius, height and axis).
        std::array<uint32_t, 6> bits{};
        Collider::Kind kind = Collider::Kind::Box;
        bool bodyStale = false;  // a body joined or left above it
        Collider::ShapeKey key{};
        uint64_t seq = 0;  // registration order
        int leaf = -1;
        Shape shape;
        Bounds bounds;
        bool sound = true;  // a finite pose
        Rigidbody* body = nullptr;
        // The instance ids of the objects from the collider's own up to its body's (up to the
        // root without one) at the last look-up. Only a new parent somewhere on that chain, or
        // a body joining or leaving (bodyStale), gives the collider another body, and a pose
        // change is mostly not a new parent: comparing the chain spares asking every component
        // on the way whether it is a body. Ids, not addresses: a freed object's address may
        // come back as another object.
        std::array<int, kChainKept> chain{};
        int chainLength = 0;  // 0: not kept
        int layer = 0;        // the object's, re-read whenever some object's layer changes
    };
    // What the pair search reads of every collider it meets, side by side in one small record
    // per slot: the search meets many leaves per body, and each read through the collider to
    // its object is a cache miss. Taken for each step when the search first meets the collider
    // (nothing runs between the step's start and the search, so they are the step's facts), not
    // for every collider: a step meets a few colliders near the bodies that moved.
    struct PairFacts {
        const Rigidbody* body = nullptr;
        uint64_t seq = 0;
        int layer = 0;
        bool sound = false;
        bool trigger = false;
        bool moves = false;  // a body that is not kinematic
        uint64_t step = 0;   // the step they were taken for
    };
    struct Pair {
        uint64_t seqA, seqB;  // seqA < seqB
        int a, b;             // proxy slots
        bool trigger;
        bool operator<(const Pair& o) const {
            return seqA != o.seqA ? seqA < o.seqA : seqB < o.seqB;
        }
    };
    using PairKey = std::pair<uint64_t, uint64_t>;
    // Two leaves whose fat boxes come near, one of them a body's, kept between steps.
    struct Candidate {
        uint64_t seqA, seqB;  // seqA < seqB
        int a, b;             // proxy slots
        bool operator<(const Candidate& o) const {
            return seqA != o.seqA ? seqA < o.seqA : seqB < o.seqB;
        }
        bool operator==(const Candidate& o) const { return seqA == o.seqA && seqB == o.seqB; }
    };

    void refresh(bool everything);
    // What a query does first: nothing, the common answer, without a call, unless a layer, a
    // membership or a watched transform changed since the last look.
    void refreshForQuery() {
        if (Object::layerChangeCount() != seenLayerChanges_ || dirty_ ||
            Transform::watchedChangeCount() != seenChanges_)
            refresh(false);
    }
    // For each mask, the nearest hit along the ray (d unit length) within maxDistance.
    template <size_t N>
    std::array<std::optional<RaycastHit>, N> nearestHits(vec3 origin, vec3 d, float maxDistance,
                                                         const std::array<LayerMask, N>& masks);
    void refreshProxy(int slot, bool samePose);
    void refreshLayers();
    void computeShape(Proxy& p);
    bool poseUnchanged(const Proxy& p) const;
    static bool keyUnchanged(const Proxy& p);
    static void keepKeyBits(Proxy& p);
    void lookUpBody(Proxy& p);
    bool chainKept(const Proxy& p) const;
    void findPairs();
    void markMoved(int slot);
    void takePairFacts();
    // Whether the pair search from `self` keeps the leaf of `other` (collides: self's layers).
    bool searchFinds(int self, int other, uint32_t collides);
    const PairFacts& factsOf(int slot);
    void checkPairs();
    void resolveContacts();
    void translateBody(Rigidbody& body, vec3 delta);
    void reportContacts();
    bool live(int slot, uint64_t seq) const;
    void deliver(int self, int other, uint64_t seqSelf, uint64_t seqOther, bool trigger);
    void callHooks(Object& o, Collider& other, bool trigger, int self, uint64_t seqSelf,
                   int otherSlot, uint64_t seqOther);

    World& world_;
    vec3 gravity_ = kDefaultGravity;
    DynamicTree tree_;
    std::vector<Proxy> proxies_;
    std::vector<int> freeSlots_;
    std::vector<int> order_;  // live slots by registration order
    uint64_t nextSeq_ = 1;
    std::vector<Rigidbody*> bodies_;
    uint64_t seenChanges_ = ~uint64_t(0);
    uint64_t seenLayerChanges_ = ~uint64_t(0);
    bool dirty_ = true;

    // Working sets of a step, kept to reuse their storage.
    std::vector<Pair> pairs_;
    std::vector<PairFacts> facts_;  // by slot
    uint64_t factsStep_ = 0;
    std::vector<Candidate> candidates_;  // in registration order
    std::vector<Candidate> found_, merged_;
    std::vector<int> moved_;  // slots whose fat box, body or layer changed since the last search
    std::vector<uint8_t> isMoved_;  // by slot
    // The layer matrix the kept pairs were found with, and from it, by layer, the layers a
    // leaf's neighbours may be on.
    std::array<uint32_t, Layers::kCount> candidateMatrix_{};
    std::array<uint32_t, Layers::kCount> neighbourLayers_{};
    bool checkPairs_ = false;
    int pairMismatches_ = 0;
    std::vector<PairKey> touching_;  // sorted
    std::vector<PairKey> nowTouching_;
    std::vector<std::vector<int>> bodyColliders_;
    std::vector<vec3> bodyShift_;
    struct Event {
        int a, b;
        uint64_t seqA, seqB;
        bool trigger;
    };
    std::vector<Event> events_;
};

}  // namespace tf

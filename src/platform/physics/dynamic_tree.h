// The broadphase: a dynamic bounding-volume tree of fattened boxes.
//
// Every collider has a leaf whose box is its world bounds grown by a margin, so a collider
// that moves a little (a body each step, a turret turning) keeps its leaf; only one that leaves
// its fat box is taken out and put back, its new box stretched along the way it was going. Inner
// nodes hold the union of their children; inserts descend towards the child whose box grows the
// least and rotations keep the tree balanced, so a query visits a logarithmic share of the nodes
// however the scene is laid out (a long level of small colliders under one large ground box defeats
// a uniform grid, not this tree).
//
// Rejected: a uniform grid (cell size fits either the bullets or the ground, never both) and a
// sweep-and-prune list (cheap pairs, but ray and capsule queries would still scan).
//
// Every leaf carries a set of layer bits (its collider's layer), and the leaves of each set of
// bits make a tree of their own: a search for some layers alone (a projectile's line looks for
// enemies only, a body for the layers it collides with) walks only their trees, whose boxes
// overlap far less than those of one tree of every layer would (in a level, a third of the
// colliders are enemies; in a tree of all of them, nearly every inner box holds an enemy).
//
// Ray walks read a tree through a copy with four children to a node (wide_node.h), made from the
// binary tree once it has stood unchanged for a number of casts in proportion to its size: the
// copy costs about as much as that many walks, so it pays where trees keep still (the level's
// scenery) and is never made for a tree that changes between every few casts (enemies flying
// about). Both walks meet the same leaves within the same reach; the nearest hit a search finds
// does not depend on the order it meets its leaves in.
//
// Deterministic: the shape of the tree depends only on the order of the calls, and visits
// follow the shape.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/math/math.h"
#include "platform/physics/wide_node.h"

namespace tf {

class DynamicTree {
  public:
    explicit DynamicTree(float margin = 0.1f) : margin_(margin) {}

    // A leaf for `user` (0 or more) around `tight`, with its layer bits; returns the leaf's id.
    int create(const Bounds& tight, int user, uint32_t layers = ~0u);
    // A leaf's layer bits changed.
    void setLayers(int id, uint32_t layers);
    void destroy(int id);
    // Refits a leaf whose tight box has moved; true when it had to be reinserted. A leaf put
    // back reaches further along `motion` (its move since the last refit), a few moves ahead
    // and at most kMaxAhead, so that a collider carried at a steady speed (the camera's walls,
    // a vehicle) is put back every few steps instead of at every one; a jump far away does not
    // leave a huge box behind.
    bool move(int id, const Bounds& tight, vec3 motion = vec3(0));
    int user(int id) const { return nodes_[size_t(id)].child2; }
    const Bounds& fatBounds(int id) const { return nodes_[size_t(id)].box; }
    // Rebuilds the tree top-down from its leaves (ids stay valid): splits each group of leaves
    // at the median of their centres along its longest side. Incremental inserts make a tree
    // that is balanced but loose; after a scene load, this one is tighter.
    void rebuild();
    // Rebuilds once leaves created since the last build make up half of the tree (a scene was
    // loaded, a wave of copies came in), or once moving leaves have been put back four times
    // as often as there are leaves (inserting one at a time loosens the tree as things move
    // about): amortised, a constant cost per created or reinserted leaf.
    void maintain() {
        if ((created_ >= 32 && created_ * 2 >= leaves_) || reinserted_ >= 4 * std::max(leaves_, 32))
            rebuild();
    }
    // The height of the tallest tree.
    int height() const;
    int leafCount() const { return leaves_; }

    // Calls visit(user) for every leaf whose fat box meets `box` and whose layer bits meet
    // `layers`; visit returns false to stop.
    template <class F>
    void query(const Bounds& box, F&& visit, uint32_t layers = ~0u) const;
    // Nearest-hit searches along one ray in one walk (a projectile looks for the play area's
    // bounds and for its targets on the same line every frame). Calls visit(user, meets)
    // for every leaf whose fat box the ray meets within reach[k] and whose layer bits meet
    // layers[k] for some k, bit k of `meets` set for each such k; visit may shorten any reach. Each
    // search meets its leaves in the same order, against the same reach, as a walk of its own
    // would: a node is entered while any search still reaches it, and a box inside one that a
    // search does not reach is out of that search's reach too. `direction` is unit length; a reach
    // may be infinite.
    template <size_t N, class F>
    void rayCastEach(vec3 origin, vec3 direction, std::array<float, N>& reach,
                     const std::array<uint32_t, N>& layers, F&& visit) const;

  private:
    // A walk keeps at most height + 1 nodes pending, and balancing keeps the height under
    // 1.44 log2 of the leaf count: 256 is out of reach of any scene that fits in memory.
    static constexpr int kStackSize = 256;
    static constexpr float kMovesAhead = 4;
    static constexpr float kMaxAhead = 2;

    // What a walk reads, two to a cache line; the links that only edits need live apart.
    struct Node {
        Bounds box;
        int child1 = -1;  // < 0: a leaf
        int child2 = -1;  // a leaf's user
        bool leaf() const { return child1 < 0; }
    };
    struct Link {
        int parent = -1;
        int height = 0;  // leaves 0; -1 on the free list
        int group = 0;   // the tree it is in
    };
    // The tree of the leaves of one set of layer bits.
    struct Group {
        uint32_t layers = 0;
        int root = -1;
        // The four-wide copy for ray walks, root first; made by a walk, hence mutable.
        mutable std::vector<WideNode> wide;
        mutable bool wideReady = false;
        mutable int castsUnchanged = 0;  // ray walks since the tree last changed
    };

    // A group's tree changed: its four-wide copy no longer stands for it.
    void changed(int group) {
        groups_[size_t(group)].wideReady = false;
        groups_[size_t(group)].castsUnchanged = 0;
    }
    // Counts a ray walk of the group's tree and makes its four-wide copy once the tree has
    // stood unchanged for long enough; whether the copy is ready.
    bool wideFor(const Group& g) const;
    int collapse(const Group& g, int node) const;
    template <int Parallel, size_t N, class F>
    void wideWalk(const Group& g, vec3 origin, vec3 inv, std::array<float, N>& reach,
                  uint32_t searches, F& visit) const;
    int allocate();
    int groupOf(uint32_t layers);
    int& rootOf(int node) { return groups_[size_t(links_[size_t(node)].group)].root; }
    void release(int id);
    void insertLeaf(int leaf);
    void removeLeaf(int leaf);
    int balance(int a);
    void refitUpwards(int from);
    // A leaf and the centre of its box, worked out once per rebuild rather than at every
    // comparison of the splits.
    struct LeafCentre {
        vec3 centre;
        int id;
        int group;
    };
    int buildRange(std::vector<LeafCentre>& leaves, size_t begin, size_t end, int group);
    // Without early exits: the outcome of each comparison is close to random during a walk, and
    // one mispredicted branch costs more than the comparisons it would have skipped.
    static bool overlap(const Bounds& a, const Bounds& b) {
        return (a.min.x <= b.max.x) & (a.max.x >= b.min.x) & (a.min.y <= b.max.y) &
               (a.max.y >= b.min.y) & (a.min.z <= b.max.z) & (a.max.z >= b.min.z);
    }
    // Whether the ray meets the box within maxT, and where: it is inside the box from `enter` to
    // `leave` (clipped to maxT), and meets it within any t <= maxT exactly when
    // enter <= min(leave, t). Bit i of Parallel: the ray runs along axis i (inv[i] unused).
    template <int Parallel>
    static bool rayInterval(const Bounds& b, vec3 o, vec3 inv, float maxT, float& enter,
                            float& leave);
    template <int Parallel, size_t N, class F>
    void rayWalk(vec3 origin, vec3 direction, std::array<float, N>& reach,
                 const std::array<uint32_t, N>& layers, F& visit) const;

    std::vector<Node> nodes_;
    std::vector<Link> links_;
    std::vector<int> free_;
    std::vector<Group> groups_;  // in order of first use
    int leaves_ = 0;
    int created_ = 0;  // since the last rebuild
    int reinserted_ = 0;
    float margin_;
    std::vector<LeafCentre> buildScratch_;  // kept for its storage
};

// ---- templates ----

template <class F>
void DynamicTree::query(const Bounds& box, F&& visit, uint32_t layers) const {
    int stack[kStackSize];
    for (const Group& g : groups_) {
        if (g.root < 0 || !(g.layers & layers)) continue;
        int top = 0;
        stack[top++] = g.root;
        while (top > 0) {
            const Node& n = nodes_[size_t(stack[--top])];
            if (!overlap(n.box, box)) continue;
            if (n.leaf()) {
                if (!visit(n.child2)) return;
            } else if (top + 2 <= kStackSize) {
                stack[top++] = n.child2;
                stack[top++] = n.child1;
            }
        }
    }
}

template <size_t N, class F>
void DynamicTree::rayCastEach(vec3 origin, vec3 direction, std::array<float, N>& reach,
                              const std::array<uint32_t, N>& layers, F&& visit) const {
    static_assert(N >= 1 && N <= 32);
    // The axes the ray runs along are known before the walk, and a line straight down or level
    // is common: each pattern has a walk of its own, which tests those axes first (two
    // comparisons each, and most boxes fail them) and only then works out the others' slabs.
    const int parallel =
        int(direction.x == 0) | int(direction.y == 0) << 1 | int(direction.z == 0) << 2;
    switch (parallel) {
        case 0:
            return rayWalk<0>(origin, direction, reach, layers, visit);
        case 1:
            return rayWalk<1>(origin, direction, reach, layers, visit);
        case 2:
            return rayWalk<2>(origin, direction, reach, layers, visit);
        case 3:
            return rayWalk<3>(origin, direction, reach, layers, visit);
        case 4:
            return rayWalk<4>(origin, direction, reach, layers, visit);
        case 5:
            return rayWalk<5>(origin, direction, reach, layers, visit);
        case 6:
            return rayWalk<6>(origin, direction, reach, layers, visit);
        default:
            return rayWalk<7>(origin, direction, reach, layers, visit);
    }
}

template <int Parallel, size_t N, class F>
void DynamicTree::rayWalk(vec3 origin, vec3 direction, std::array<float, N>& reach,
                          const std::array<uint32_t, N>& layers, F& visit) const {
    vec3 inv(0);
    for (int i = 0; i < 3; ++i) inv[i] = (Parallel >> i & 1) ? 0 : 1 / direction[i];
    int stack[kStackSize];
    for (const Group& g : groups_) {
        // The searches that look for this tree's layers.
        uint32_t searches = 0;
        for (size_t k = 0; k < N; ++k)
            if (g.layers & layers[k]) searches |= 1u << k;
        if (g.root < 0 || !searches) continue;
        if (wideFor(g)) {
            wideWalk<Parallel>(g, origin, inv, reach, searches, visit);
            continue;
        }
        int top = 0;
        stack[top++] = g.root;
        while (top > 0) {
            const Node& n = nodes_[size_t(stack[--top])];
            float farthest = -1;
            for (size_t k = 0; k < N; ++k)
                if ((searches >> k & 1u) && reach[k] > farthest) farthest = reach[k];
            float enter, leave;
            if (!rayInterval<Parallel>(n.box, origin, inv, farthest, enter, leave)) continue;
            uint32_t meets = 0;
            for (size_t k = 0; k < N; ++k)
                if ((searches >> k & 1u) && enter <= (reach[k] < leave ? reach[k] : leave))
                    meets |= 1u << k;
            if (!meets) continue;
            if (n.leaf()) {
                visit(n.child2, meets);
            } else if (top + 2 <= kStackSize) {
                stack[top++] = n.child2;
                stack[top++] = n.child1;
            }
        }
    }
}

template <int Parallel, size_t N, class F>
void DynamicTree::wideWalk(const Group& g, vec3 origin, vec3 inv, std::array<float, N>& reach,
                           uint32_t searches, F& visit) const {
    const WideRay ray{origin, inv};
    int stack[kStackSize];
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
        const WideNode& n = g.wide[size_t(stack[--top])];
        float farthest = -1;
        for (size_t k = 0; k < N; ++k)
            if ((searches >> k & 1u) && reach[k] > farthest) farthest = reach[k];
        alignas(16) float enter[4], leave[4];
        // The lanes met within the farthest reach; with one search that is its reach, and each
        // such lane is met (its leave is clipped to the reach).
        uint32_t lanes = rayLanes<Parallel>(n, ray, farthest, enter, leave);
        // Last lane first, so that the first inner lane is walked first.
        for (; lanes; lanes &= ~(1u << (31 - __builtin_clz(lanes)))) {
            const int i = 31 - __builtin_clz(lanes);
            uint32_t meets = 1;
            if constexpr (N > 1) {
                meets = 0;
                for (size_t k = 0; k < N; ++k)
                    if ((searches >> k & 1u) &&
                        enter[i] <= (reach[k] < leave[i] ? reach[k] : leave[i]))
                        meets |= 1u << k;
                if (!meets) continue;
            }
            if (n.child[i] < 0)
                visit(~n.child[i], meets);
            else if (top < kStackSize)
                stack[top++] = n.child[i];
        }
    }
}

template <int Parallel>
inline bool DynamicTree::rayInterval(const Bounds& b, vec3 o, vec3 inv, float maxT, float& enter,
                                     float& leave) {
    // One branch for the axes along the ray and one for the slabs, whose outcomes are close
    // to random during a walk: a mispredicted branch costs more than the comparisons an early
    // exit would skip.
    int outside = 0;
    for (int i = 0; i < 3; ++i)
        if (Parallel >> i & 1) outside |= int(o[i] < b.min[i]) | int(o[i] > b.max[i]);
    if (outside) return false;
    float tmin = 0, tmax = maxT;
    for (int i = 0; i < 3; ++i) {
        if (Parallel >> i & 1) continue;
        const float t1 = (b.min[i] - o[i]) * inv[i], t2 = (b.max[i] - o[i]) * inv[i];
        // The nearer and the farther, as a swap when t1 > t2 leaves them, in the form that
        // compiles to min and max.
        const float tn = t2 < t1 ? t2 : t1, tf = t1 > t2 ? t1 : t2;
        tmin = tn > tmin ? tn : tmin;
        tmax = tf < tmax ? tf : tmax;
    }
    // Once the entry has passed the exit it stays past it: one test at the end answers what a
    // test after each axis would.
    enter = tmin;
    leave = tmax;
    return tmin <= tmax;
}

}  // namespace tf

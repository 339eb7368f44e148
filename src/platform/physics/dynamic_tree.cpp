#include "platform/physics/dynamic_tree.h"

#include <algorithm>

namespace tf {

namespace {

Bounds merged(const Bounds& a, const Bounds& b) {
    return {glm::min(a.min, b.min), glm::max(a.max, b.max)};
}

// Half the surface area: what a box costs a query that passes through the space at random.
float cost(const Bounds& b) {
    const vec3 e = b.max - b.min;
    return e.x * e.y + e.y * e.z + e.z * e.x;
}

bool contains(const Bounds& outer, const Bounds& inner) {
    return glm::all(glm::lessThanEqual(outer.min, inner.min)) &&
           glm::all(glm::greaterThanEqual(outer.max, inner.max));
}

}  // namespace

int DynamicTree::allocate() {
    if (!free_.empty()) {
        const int id = free_.back();
        free_.pop_back();
        nodes_[size_t(id)] = Node{};
        return id;
    }
    nodes_.push_back(Node{});
    return int(nodes_.size()) - 1;
}

void DynamicTree::release(int id) {
    nodes_[size_t(id)].height = -1;
    free_.push_back(id);
}

int DynamicTree::create(const Bounds& tight, int user) {
    const int id = allocate();
    Node& n = nodes_[size_t(id)];
    n.box = {tight.min - vec3(margin_), tight.max + vec3(margin_)};
    n.user = user;
    n.height = 0;
    insertLeaf(id);
    ++leaves_;
    return id;
}

void DynamicTree::destroy(int id) {
    removeLeaf(id);
    release(id);
    --leaves_;
}

bool DynamicTree::move(int id, const Bounds& tight) {
    if (contains(nodes_[size_t(id)].box, tight)) return false;
    removeLeaf(id);
    nodes_[size_t(id)].box = {tight.min - vec3(margin_), tight.max + vec3(margin_)};
    insertLeaf(id);
    return true;
}

void DynamicTree::insertLeaf(int leaf) {
    if (root_ < 0) {
        root_ = leaf;
        nodes_[size_t(leaf)].parent = -1;
        return;
    }
    // Walk down to the sibling that makes the cheapest tree: at each inner node, either pair
    // with the node itself, or pay for its growth and go on into the child that grows least.
    const Bounds box = nodes_[size_t(leaf)].box;
    int at = root_;
    while (!nodes_[size_t(at)].leaf()) {
        const Node& n = nodes_[size_t(at)];
        const float here = cost(n.box);
        const float joined = cost(merged(n.box, box));
        const float pairHere = 2 * joined;
        const float inherited = 2 * (joined - here);
        auto descendCost = [&](int c) {
            const Node& k = nodes_[size_t(c)];
            const float grown = cost(merged(k.box, box));
            return (k.leaf() ? grown : grown - cost(k.box)) + inherited;
        };
        const float c1 = descendCost(n.child1), c2 = descendCost(n.child2);
        if (pairHere < c1 && pairHere < c2) break;
        at = c1 <= c2 ? n.child1 : n.child2;
    }

    const int sibling = at;
    const int oldParent = nodes_[size_t(sibling)].parent;
    const int parent = allocate();
    Node& p = nodes_[size_t(parent)];
    p.parent = oldParent;
    p.box = merged(nodes_[size_t(sibling)].box, box);
    p.height = nodes_[size_t(sibling)].height + 1;
    p.child1 = sibling;
    p.child2 = leaf;
    nodes_[size_t(sibling)].parent = parent;
    nodes_[size_t(leaf)].parent = parent;
    if (oldParent < 0) {
        root_ = parent;
    } else {
        Node& op = nodes_[size_t(oldParent)];
        (op.child1 == sibling ? op.child1 : op.child2) = parent;
    }
    refitUpwards(nodes_[size_t(leaf)].parent);
}

void DynamicTree::removeLeaf(int leaf) {
    if (leaf == root_) {
        root_ = -1;
        return;
    }
    const int parent = nodes_[size_t(leaf)].parent;
    const int grand = nodes_[size_t(parent)].parent;
    const Node& p = nodes_[size_t(parent)];
    const int sibling = p.child1 == leaf ? p.child2 : p.child1;
    if (grand < 0) {
        root_ = sibling;
        nodes_[size_t(sibling)].parent = -1;
        release(parent);
        return;
    }
    Node& g = nodes_[size_t(grand)];
    (g.child1 == parent ? g.child1 : g.child2) = sibling;
    nodes_[size_t(sibling)].parent = grand;
    release(parent);
    refitUpwards(grand);
}

void DynamicTree::refitUpwards(int at) {
    while (at >= 0) {
        at = balance(at);
        Node& n = nodes_[size_t(at)];
        const Node& a = nodes_[size_t(n.child1)];
        const Node& b = nodes_[size_t(n.child2)];
        n.height = 1 + std::max(a.height, b.height);
        n.box = merged(a.box, b.box);
        at = n.parent;
    }
}

// When one child of `ia` is more than one level taller than the other, the taller child takes
// `ia`'s place and `ia` takes the taller child's shorter grandchild. Returns the node now in
// `ia`'s place.
int DynamicTree::balance(int ia) {
    Node& a = nodes_[size_t(ia)];
    if (a.leaf() || a.height < 2) return ia;
    const int ib = a.child1, ic = a.child2;
    const int skew = nodes_[size_t(ic)].height - nodes_[size_t(ib)].height;
    if (skew >= -1 && skew <= 1) return ia;

    // `up` is the taller child, `keep` the other child that stays under `ia`.
    const int up = skew > 1 ? ic : ib;
    const int keep = skew > 1 ? ib : ic;
    Node& u = nodes_[size_t(up)];
    const int f = u.child1, g = u.child2;
    const bool fTaller = nodes_[size_t(f)].height > nodes_[size_t(g)].height;
    const int stays = fTaller ? f : g;  // goes with `up`
    const int moves = fTaller ? g : f;  // goes under `ia`

    u.parent = a.parent;
    a.parent = up;
    if (u.parent < 0) {
        root_ = up;
    } else {
        Node& pp = nodes_[size_t(u.parent)];
        (pp.child1 == ia ? pp.child1 : pp.child2) = up;
    }
    u.child1 = ia;
    u.child2 = stays;
    a.child1 = keep;
    a.child2 = moves;
    nodes_[size_t(moves)].parent = ia;

    const Node& k = nodes_[size_t(keep)];
    const Node& m = nodes_[size_t(moves)];
    a.box = merged(k.box, m.box);
    a.height = 1 + std::max(k.height, m.height);
    const Node& s = nodes_[size_t(stays)];
    u.box = merged(a.box, s.box);
    u.height = 1 + std::max(a.height, s.height);
    return up;
}

}  // namespace tf

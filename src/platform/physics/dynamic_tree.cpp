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
        links_[size_t(id)] = Link{};
        return id;
    }
    nodes_.push_back(Node{});
    links_.push_back(Link{});
    return int(nodes_.size()) - 1;
}

void DynamicTree::release(int id) {
    links_[size_t(id)].height = -1;
    free_.push_back(id);
}

int DynamicTree::create(const Bounds& tight, int user, uint32_t layers) {
    const int id = allocate();
    Node& n = nodes_[size_t(id)];
    n.box = {tight.min - vec3(margin_), tight.max + vec3(margin_)};
    n.child2 = user;
    n.layers = layers;
    insertLeaf(id);
    ++leaves_;
    ++created_;
    return id;
}

void DynamicTree::setLayers(int id, uint32_t layers) {
    if (nodes_[size_t(id)].layers == layers) return;
    nodes_[size_t(id)].layers = layers;
    for (int at = links_[size_t(id)].parent; at >= 0; at = links_[size_t(at)].parent) {
        Node& n = nodes_[size_t(at)];
        n.layers = nodes_[size_t(n.child1)].layers | nodes_[size_t(n.child2)].layers;
    }
}

void DynamicTree::destroy(int id) {
    removeLeaf(id);
    release(id);
    --leaves_;
}

bool DynamicTree::move(int id, const Bounds& tight, vec3 motion) {
    if (contains(nodes_[size_t(id)].box, tight)) return false;
    removeLeaf(id);
    Bounds fat{tight.min - vec3(margin_), tight.max + vec3(margin_)};
    const vec3 ahead = glm::clamp(motion * kMovesAhead, vec3(-kMaxAhead), vec3(kMaxAhead));
    for (int i = 0; i < 3; ++i) {
        if (ahead[i] < 0) fat.min[i] += ahead[i];
        if (ahead[i] > 0) fat.max[i] += ahead[i];
    }
    nodes_[size_t(id)].box = fat;
    insertLeaf(id);
    ++reinserted_;
    return true;
}

void DynamicTree::insertLeaf(int leaf) {
    if (root_ < 0) {
        root_ = leaf;
        links_[size_t(leaf)].parent = -1;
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
    const int oldParent = links_[size_t(sibling)].parent;
    const int parent = allocate();
    nodes_[size_t(parent)].box = merged(nodes_[size_t(sibling)].box, box);
    nodes_[size_t(parent)].layers = nodes_[size_t(sibling)].layers | nodes_[size_t(leaf)].layers;
    nodes_[size_t(parent)].child1 = sibling;
    nodes_[size_t(parent)].child2 = leaf;
    links_[size_t(parent)].parent = oldParent;
    links_[size_t(parent)].height = links_[size_t(sibling)].height + 1;
    links_[size_t(sibling)].parent = parent;
    links_[size_t(leaf)].parent = parent;
    if (oldParent < 0) {
        root_ = parent;
    } else {
        Node& op = nodes_[size_t(oldParent)];
        (op.child1 == sibling ? op.child1 : op.child2) = parent;
    }
    refitUpwards(parent);
}

void DynamicTree::removeLeaf(int leaf) {
    if (leaf == root_) {
        root_ = -1;
        return;
    }
    const int parent = links_[size_t(leaf)].parent;
    const int grand = links_[size_t(parent)].parent;
    const Node& p = nodes_[size_t(parent)];
    const int sibling = p.child1 == leaf ? p.child2 : p.child1;
    if (grand < 0) {
        root_ = sibling;
        links_[size_t(sibling)].parent = -1;
        release(parent);
        return;
    }
    Node& g = nodes_[size_t(grand)];
    (g.child1 == parent ? g.child1 : g.child2) = sibling;
    links_[size_t(sibling)].parent = grand;
    release(parent);
    refitUpwards(grand);
}

void DynamicTree::refitUpwards(int at) {
    while (at >= 0) {
        at = balance(at);
        Node& n = nodes_[size_t(at)];
        n.box = merged(nodes_[size_t(n.child1)].box, nodes_[size_t(n.child2)].box);
        n.layers = nodes_[size_t(n.child1)].layers | nodes_[size_t(n.child2)].layers;
        links_[size_t(at)].height =
            1 + std::max(links_[size_t(n.child1)].height, links_[size_t(n.child2)].height);
        at = links_[size_t(at)].parent;
    }
}

// When one child of `ia` is more than one level taller than the other, the taller child takes
// `ia`'s place and `ia` takes the taller child's shorter grandchild. Returns the node now in
// `ia`'s place.
int DynamicTree::balance(int ia) {
    Node& a = nodes_[size_t(ia)];
    if (a.leaf() || links_[size_t(ia)].height < 2) return ia;
    const int ib = a.child1, ic = a.child2;
    const int skew = links_[size_t(ic)].height - links_[size_t(ib)].height;
    if (skew >= -1 && skew <= 1) return ia;

    // `up` is the taller child, `keep` the other child that stays under `ia`.
    const int up = skew > 1 ? ic : ib;
    const int keep = skew > 1 ? ib : ic;
    Node& u = nodes_[size_t(up)];
    const int f = u.child1, g = u.child2;
    const bool fTaller = links_[size_t(f)].height > links_[size_t(g)].height;
    const int stays = fTaller ? f : g;  // goes with `up`
    const int moves = fTaller ? g : f;  // goes under `ia`

    const int top = links_[size_t(ia)].parent;
    links_[size_t(up)].parent = top;
    links_[size_t(ia)].parent = up;
    if (top < 0) {
        root_ = up;
    } else {
        Node& pp = nodes_[size_t(top)];
        (pp.child1 == ia ? pp.child1 : pp.child2) = up;
    }
    u.child1 = ia;
    u.child2 = stays;
    a.child1 = keep;
    a.child2 = moves;
    links_[size_t(moves)].parent = ia;

    a.box = merged(nodes_[size_t(keep)].box, nodes_[size_t(moves)].box);
    a.layers = nodes_[size_t(keep)].layers | nodes_[size_t(moves)].layers;
    links_[size_t(ia)].height =
        1 + std::max(links_[size_t(keep)].height, links_[size_t(moves)].height);
    u.box = merged(a.box, nodes_[size_t(stays)].box);
    u.layers = a.layers | nodes_[size_t(stays)].layers;
    links_[size_t(up)].height =
        1 + std::max(links_[size_t(ia)].height, links_[size_t(stays)].height);
    return up;
}

void DynamicTree::rebuild() {
    created_ = 0;
    reinserted_ = 0;
    if (root_ < 0) return;
    std::vector<LeafCentre>& leaves = buildScratch_;
    leaves.clear();
    leaves.reserve(size_t(leaves_));
    for (size_t i = 0; i < nodes_.size(); ++i) {
        if (links_[i].height < 0) continue;
        if (nodes_[i].leaf())
            leaves.push_back({nodes_[i].box.center(), int(i)});
        else
            release(int(i));
    }
    root_ = buildRange(leaves, 0, leaves.size());
    links_[size_t(root_)].parent = -1;
}

int DynamicTree::buildRange(std::vector<LeafCentre>& leaves, size_t begin, size_t end) {
    if (end - begin == 1) {
        links_[size_t(leaves[begin].id)].height = 0;
        return leaves[begin].id;
    }
    Bounds centres{vec3(INFINITY), vec3(-INFINITY)};
    for (size_t i = begin; i < end; ++i) centres.encapsulate(leaves[i].centre);
    const vec3 extent = centres.max - centres.min;
    const int axis =
        extent.x >= extent.y && extent.x >= extent.z ? 0 : (extent.y >= extent.z ? 1 : 2);
    const size_t mid = begin + (end - begin) / 2;
    // Ties are broken by id, so the split does not depend on how the library orders equals.
    std::nth_element(leaves.begin() + long(begin), leaves.begin() + long(mid),
                     leaves.begin() + long(end), [axis](const LeafCentre& a, const LeafCentre& b) {
                         const float ca = a.centre[axis], cb = b.centre[axis];
                         return ca != cb ? ca < cb : a.id < b.id;
                     });
    const int left = buildRange(leaves, begin, mid);
    const int right = buildRange(leaves, mid, end);
    const int id = allocate();
    nodes_[size_t(id)].child1 = left;
    nodes_[size_t(id)].child2 = right;
    nodes_[size_t(id)].box = merged(nodes_[size_t(left)].box, nodes_[size_t(right)].box);
    nodes_[size_t(id)].layers = nodes_[size_t(left)].layers | nodes_[size_t(right)].layers;
    links_[size_t(id)].height =
        1 + std::max(links_[size_t(left)].height, links_[size_t(right)].height);
    links_[size_t(left)].parent = id;
    links_[size_t(right)].parent = id;
    return id;
}

}  // namespace tf

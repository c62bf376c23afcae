// Drawing benchmarks are added here.
